#include "printlayouts/outbound/FormaFolhas.h"

#include <memory>

#include "billing/U_nota_faturada.h"
#include "db/Query.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "rdprint/RDprint.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"

namespace FormaFolhas {

using namespace ImpressaoComum;
using ImpressaoNotaSaida::Nota;

namespace {

const char* const kMascara = "###,###,##0.00";

const db::TField& F(const Registro& r, const char* campo) { return r.Dados->FieldByName(campo); }

void Escreve(rdprint::TRDprint& rd, int linha, int coluna, const std::string& texto) {
    if (!texto.empty()) rd.Imp(linha, coluna, texto, vcl::clNone);
}
void Escreve(rdprint::TRDprint& rd, const Posicao& p, const std::string& texto) {
    if (p.Linha) Escreve(rd, p.Linha, p.Coluna, texto);
}

// The brand prints outside the kinds "NS" and "NA" and the categories 99 and 150.
bool ComMarca(const Registro& r) {
    const std::string e = F(r, "ESPECIE").AsString();
    const std::string c = F(r, "CATEGORIA_PEDIDO_NOTA").AsString();
    return e != "NS" && e != "NA" && c != "99" && c != "150";
}

std::unique_ptr<db::TQuery> Consulta(const std::vector<std::string>& linhas) {
    return std::unique_ptr<db::TQuery>(NovaQuery(nullptr, linhas));
}

// An observation of several lines, each a row of the sheet: the first on
// the row's own line, every one after a carriage return checked first, the
// last (without one) only moved to; a line feed is dropped. The count's
// walk moves through the lines without printing them.
void ObservacaoNaFolha(Nota& n, const std::string& texto, FolhasNota::Folha& f) {
    const auto escreve = [&](const std::string& linha) {
        if (!f.Ensaio()) Escreve(n.RDprint, n.Linha, 1, linha);
    };
    std::string linha;
    bool primeira = true;
    for (char ch : texto) {
        if (ch == '\r') {
            if (!primeira) f.NovaLinha(true);
            f.ContaNaNota();
            escreve(linha);
            linha.clear();
            primeira = false;
        } else if (ch != '\n') {
            linha += ch;
        }
    }
    if (linha.empty()) return;
    if (!primeira) f.NovaLinha(false);
    escreve(linha);
}

void Linha(Nota& n, db::TQuery& q, const Forma& M, FolhasNota::Folha* f) {
    const bool produto = !q.FieldByName("codigo_produto").IsNull();
    const bool observacao = !produto && !q.FieldByName("observacao_corpo").IsNull();
    if (f && observacao) {
        ObservacaoNaFolha(n, q.FieldByName("observacao_corpo").AsString(), *f);
    } else if (f && f->Ensaio()) {
        return;  // the count's walk: a row of one line prints nothing
    } else if (produto) {
        Imprime(n.RDprint, M.Produto, n.DoItem(), n.Linha);
    } else if (!observacao) {
        Escreve(n.RDprint, n.Linha, M.ColunaTexto, rtl::Copy(q.FieldByName("DESCRICAO").AsString(), 1, 40));
        const double total = q.FieldByName("TOTAL_ITEM").AsFloat();
        if (total > 0) Escreve(n.RDprint, n.Linha, M.ColunaTotalTexto, CompletaEsquerda(Mascara(kMascara, total), 10));
    } else {
        ImpressaoNotaSaida::ImprimeObservacaoLinhas(n, q.FieldByName("observacao_corpo").AsString(), M.Obs);
    }
}

void FechaFolha(Nota& n, const Forma& M, int p, int P) {
    Imprime(n.RDprint, M.Continuacao, n.DaNota());
    Escreve(n.RDprint, M.MarcaContinua, FolhasNota::Marca(p, P, true));
    Imprime(n.RDprint, M.Rodape, n.DaNota());
    Imprime(n.RDprint, M.RodapeContinua, n.DaNota());
}

// The ICMS observations of the note's groups: the screen's query, or
// company 6's own (the decree 49113 regime of the group and the customer).
void ObservacoesIcms(Nota& n, const Forma& M) {
    TF_Nota_Faturada& t = n.Tela;
    db::TQuery* q = t.Q_Observacao;
    if (M.ObservacaoIcms == Forma::Icms::Propria) {
        static const std::vector<std::string> pedido{
            "SELECT /*PRG#6811*/ DISTINCT REPLACE(SUBSTR(ITEM_GRUPO_ICMS.OBSERVACAO,1,150),CHR(13),'') OBSERVACAO",
            "  FROM KORVA_MAT.ESTADO,",
            "       KORVA_VEN.PRODUTO,",
            "       KORVA_FIN.CLIENTE,",
            "       KORVA_VEN.PEDIDO,",
            "       KORVA_MAT.NOTA_SAIDA,",
            "       KORVA_VEN.ITEM_SAIDA_PRODUTO,",
            "       KORVA_VEN.ITEM_GRUPO_ICMS",
            " WHERE ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA",
            "   AND PRODUTO.SEQUENCIAL_PRODUTO = ITEM_SAIDA_PRODUTO.SEQUENCIAL_PRODUTO",
            "   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA",
            "   AND NOTA_SAIDA.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO",
            "   AND ESTADO.UF = CLIENTE.UF",
            "   AND ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO = PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO",
            "   AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = PRODUTO.SEQUENCIAL_GRUPO_ICMS",
            "   AND CLIENTE.CODIGO_CLIENTE = PEDIDO.CODIGO_CLIENTE",
            "   AND ITEM_GRUPO_ICMS.DESTINO = ESTADO.CODIGO_REGIAO_UF",
            "   AND RTRIM(ITEM_GRUPO_ICMS.OBSERVACAO) IS NOT NULL",
            "   AND (((ITEM_GRUPO_ICMS.REGIME_RICMS_DECRETO_49113 = 1) AND (CLIENTE.REGIME_RICMS_DECRETO_49113 = 1))",
            "            OR (ITEM_GRUPO_ICMS.REGIME_RICMS_DECRETO_49113 = 0))"};
        static const std::vector<std::string> nota{
            "SELECT /*PRG#6811*/ distinct(REPLACE(SUBSTR(ITEM_GRUPO_ICMS.OBSERVACAO,1,150),CHR(13),'')) OBSERVACAO",
            "  FROM KORVA_VEN.ITEM_GRUPO_ICMS,",
            "       KORVA_MAT.ESTADO,",
            "       KORVA_VEN.ITEM_SAIDA_PRODUTO,",
            "       KORVA_MAT.NOTA_SAIDA,",
            "       KORVA_VEN.PEDIDO,",
            "       KORVA_FIN.CLIENTE,",
            "       KORVA_VEN.PRODUTO",
            " WHERE ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA",
            "   AND PRODUTO.SEQUENCIAL_PRODUTO = ITEM_SAIDA_PRODUTO.SEQUENCIAL_PRODUTO",
            "   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA",
            "   AND ESTADO.UF = CLIENTE.UF",
            "   AND ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO = PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO",
            "   AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = PRODUTO.SEQUENCIAL_GRUPO_ICMS",
            "   AND CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE",
            "   AND ITEM_GRUPO_ICMS.DESTINO = ESTADO.CODIGO_REGIAO_UF",
            "   AND NOTA_SAIDA.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO",
            "   AND RTRIM(ITEM_GRUPO_ICMS.OBSERVACAO) IS NOT NULL",
            "  AND (((ITEM_GRUPO_ICMS.REGIME_RICMS_DECRETO_49113 = 1) AND (CLIENTE.REGIME_RICMS_DECRETO_49113 = 1))",
            "         OR (ITEM_GRUPO_ICMS.REGIME_RICMS_DECRETO_49113 = 0))"};
        q->Close();
        q->SQL().Clear();
        for (const std::string& l : BlocosVantor::PorDovozeda(t) ? pedido : nota) q->SQL().Add(l);
        q->ParamByName("sequencial_nota_saida").SetAsFloat(n.Numero("SEQUENCIAL_NOTA_SAIDA"));
        q->Open();
    } else {
        if (M.ObservacaoIcms == Forma::Icms::MetodoForaDaBase) {
            q->Close();
            q->SQL().Clear();
            q->SQL().SetText(t.Q_Observacao_MetodoC->SQL().Text());
            q->ParamByName("sequencial_nota_saida").SetAsFloat(n.Numero("sequencial_nota_saida"));
            q->Open();
        } else {
            BlocosVantor::AbreObservacoes(n);
        }
        if (M.ObservacaoIcms != Forma::Icms::Sempre && n.Numero("total_produtos") == n.Numero("BASE_ICMS")) return;
    }
    for (q->First(); !q->Eof(); q->Next())
        ImpressaoNotaSaida::ImprimeObservacaoPartes(n, q->FieldByName("OBSERVACAO").AsString(), M.Obs);
}

// The order's body observation; a failing query leaves it out.
void ObservacaoPedido(Nota& n, const Forma& M) {
    if (!M.LinhaObservacaoPedido) return;
    try {
        auto q = Consulta({"SELECT " + M.Marca + " SUBSTR(REPLACE(PEDIDO.OBSERVACAO_CORPO_NOTA,CHR(13),''),1," +
                           std::to_string(M.TamanhoObservacaoPedido) +
                           ") OBSERVACAO   FROM KORVA_VEN.PEDIDO                                                 , "
                           "KORVA_MAT.NOTA_SAIDA                                         WHERE NOTA_SAIDA.SEQUENCIAL_PEDIDO "
                           "= PEDIDO.SEQUENCIAL_PEDIDO        AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = "
                           ":Sequencial_Nota_Saida   "});
        q->ParamByName("Sequencial_Nota_Saida").SetAsFloat(n.Numero("sequencial_nota_saida"));
        q->Open();
        if (q->IsEmpty()) return;
        n.Linha = M.LinhaObservacaoPedido;
        for (; !q->Eof(); q->Next())
            ImpressaoNotaSaida::ImprimeObservacaoPartes(n, q->FieldByName("OBSERVACAO").AsString(), M.Obs);
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception&) {
    }
}

// A customer without a state: the contract, the order's note in slices of
// 73 and the exchange rate of its containers.
void SemEstado(Nota& n, const Forma& M) {
    rdprint::TRDprint& rd = n.RDprint;
    n.Linha = M.LinhaNotaPedido;
    {
        auto q = Consulta({"SELECT " + M.Marca + " KORVA_PCP.NUMERO_CONTRATO(N.SEQUENCIAL_NOTA_SAIDA) NUMERO_CONTRATO ",
                           "  FROM KORVA_MAT.NOTA_SAIDA N", " WHERE N.SEQUENCIAL_NOTA_SAIDA =:seq_nota_saida"});
        q->ParamByName("seq_nota_saida").SetAsFloat(n.Numero("sequencial_nota_saida"));
        q->Open();
        Escreve(rd, M.Contrato, q->FieldByName("Numero_Contrato").AsString());
    }
    {
        auto q = Consulta({" select " + M.Marca + " REPLACE(observacao_nota,CHR(13),'') observacao from korva_ven.pedido ",
                           "  where sequencial_pedido = :sequencial "});
        q->ParamByName("sequencial").SetAsFloat(n.Numero("sequencial_pedido"));
        q->Open();
        if (!q->IsEmpty()) {
            std::string o = q->FieldByName("observacao").AsString();
            if (M.NotaPedidoJunta) o = U_KORVA::JuntaLinhas(U_Geral::TrocaCaracteresEspeciais(o));
            const int w = M.LarguraNotaPedido;
            for (int i = 0; i < M.PartesNotaPedido && (i == 0 || rtl::Length(o) > w * i); ++i)
                Escreve(rd, n.Linha + i, M.ColunaNotaPedido, rtl::Copy(o, 1 + w * i, w));
        }
    }
    if (M.Cotacao.Linha) {
        auto q = Consulta({"           SELECT " + M.Marca + " ",
                           "                  'COTACAO ' || m.descricao || ' R$' desc_cotacao,   ",
                           "                                   C.valor_taxa_cambio valor_cotacao   ",
                           "                              FROM korva_ven.container_produto CP,     ",
                           "                                   korva_ven.invoice I,                ",
                           "                                   korva_ven.container C,               ",
                           "                                   korva_ven.ordem_venda O,             ",
                           "                                   korva_fin.indice m                   ",
                           "                             WHERE CP.id_container       = C.id_container  ",
                           "                               AND I.id_invoice          = C.id_invoice    ",
                           "                               AND i.id_ordem_venda      = O.id_ordem_venda ",
                           "                               AND o.codigo_moeda        = m.codigo_indice   ",
                           "                               AND C.sequencial_pedido   = :sequencial_pedido "});
        q->ParamByName("sequencial_pedido").SetAsFloat(n.Numero("sequencial_pedido"));
        q->Open();
        if (!q->IsEmpty())
            Escreve(rd, M.Cotacao,
                    q->FieldByName("desc_cotacao").AsString() +
                        Mascara("###,###,##0.000", q->FieldByName("valor_cotacao").AsFloat()));
    }
    n.Linha = M.LinhaAposSemEstado;
}

// The fiscal prices above the sold price: the base of the difference (less
// the group's reduction) and its ICMS, from the heading's line on while the
// counter is below the last line.
void Pauta(Nota& n, const Forma& M, int P) {
    TF_Nota_Faturada& t = n.Tela;
    rdprint::TRDprint& rd = n.RDprint;
    const int H = n.Linha == M.LinhaPauta ? M.LinhaPauta + 1 : M.LinhaPauta;
    n.Linha = H;
    auto tabela = Consulta({"SELECT " + M.Marca + " C.tabela_pauta  ", "  FROM korva.config_korva C"});
    tabela->Open();
    const double numeroTabela = tabela->FieldByName("tabela_pauta").AsFloat();
    const int ultima = P <= 1 ? M.UltimaPauta : M.UltimaPauta - 1;
    db::TQuery& itens = *t.Q_Item_Nota;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        db::TQuery& reducao = *t.Q_VerificaReducao;
        reducao.Close();
        reducao.ParamByName("Sequencial_Produto").SetValue(itens.FieldByName("Sequencial_Produto").Value());
        reducao.ParamByName("Sequencial_Pedido").SetAsFloat(n.Numero("Sequencial_Pedido"));
        reducao.Open();
        db::TQuery& pauta = *t.Q_VerificaPauta;
        pauta.Close();
        pauta.ParamByName("Sequencial_Produto").SetValue(itens.FieldByName("Sequencial_Produto").Value());
        pauta.ParamByName("Sequencial_Tabela_Preco").SetAsFloat(numeroTabela);
        pauta.Open();
        if (pauta.IsEmpty() || !(pauta.FieldByName("PRECO").AsFloat() > itens.FieldByName("VALOR_UNITARIO").AsFloat()) ||
            n.Linha >= ultima)
            continue;
        ++n.Linha;
        const double fiscal = itens.FieldByName("PESO_LIQUIDO").AsFloat() * pauta.FieldByName("PRECO").AsFloat();
        double r = 0, a = 0;
        if (!reducao.IsEmpty() && !reducao.FieldByName("reducao").IsNull() && !reducao.FieldByName("aliquota").IsNull()) {
            r = reducao.FieldByName("reducao").AsFloat() / 100;
            a = reducao.FieldByName("aliquota").AsFloat() / 100;
        }
        const double diferenca = fiscal - itens.FieldByName("TOTAL_ITEM").AsFloat();
        const double base = diferenca - diferenca * r;
        if (n.Linha == H + 1) Escreve(rd, H, 2, "Pauta Fiscal:   Produto   Base Calculo   ICMS");
        Escreve(rd, n.Linha, 16, U_Geral::AlinhaDireita(itens.FieldByName("CODIGO_PRODUTO").AsString(), 7));
        Escreve(rd, n.Linha, 28, U_Geral::AlinhaDireita(Mascara("#,###,##0.00", base), 12));
        Escreve(rd, n.Linha, 35, U_Geral::AlinhaDireita(Mascara("#,###,##0.00", base * a), 12));
    }
}

// The due-date line under the totals.
void Vencimentos(Nota& n, const Forma& M) {
    const std::string d = LinhaVencimentos(
        {"SELECT " + M.Marca + " tr.Data_Vencimento, max(ROWNUM) num                            ",
         "  FROM KORVA_MAT.nota_saida ns,                                       ",
         "       korva_fin.titulo_receber tr,                                   ",
         "       korva_fin.relacionamento_titulo_receber rtr                    ",
         " WHERE ns.CODIGO_EMPRESA               = :codigo_empresa              ",
         "   AND ns.SEQUENCIAL_NOTA_SAIDA        = :sequencial_nota_saida       ",
         "   AND ns.SEQUENCIAL_NOTA_SAIDA(+)     = rtr.SEQUENCIAL_NOTA_SAIDA    ",
         "   AND tr.sequencial_titulo_receber(+) = rtr.sequencial_titulo_receber",
         "   GROUP BY tr.Data_Vencimento                                        "},
        n.Numero("codigo_empresa"), n.Numero("sequencial_nota_saida"));
    n.Linha = 56;
    Escreve(n.RDprint, 56, 5, d);
}

// The ICMS summary under its heading (when the company's base is whole),
// then the fiscal prices (or the service notice) and the due dates.
void ComEstado(Nota& n, const Forma& M, int P) {
    TF_Nota_Faturada& t = n.Tela;
    if (t.Q_Parametros->FieldByName("PERCENTUAL_BASE").AsFloat() == 0) {
        Escreve(n.RDprint, M.CabecalhoResumo, "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota");
        n.Linha = M.CabecalhoResumo.Linha;
        db::TQuery& r = *t.Q_Resumo;
        r.Close();
        r.ParamByName("Sequencial_nota_saida").SetAsFloat(n.Numero("sequencial_nota_saida"));
        r.Open();
        const Tabela linha = LinhaResumoIcms(M.ColunasResumo);
        for (r.First(); !r.Eof(); r.Next()) Imprime(n.RDprint, linha, Registro{&r}, ++n.Linha);
    }
    if (!M.AvisoServico.empty() && n.Texto("ESPECIE") == "NS" && n.Texto("CATEGORIA_PEDIDO_NOTA") == "99") {
        for (size_t i = 0; i < M.AvisoServico.size(); ++i) Escreve(n.RDprint, n.Linha + 1 + int(i), 2, M.AvisoServico[i]);
    } else if (M.Pauta) {
        Pauta(n, M, P);
    }
    if (M.Vencimentos) Vencimentos(n, M);
    if (M.LinhaAposEstado) n.Linha = M.LinhaAposEstado;
}

void ImprimeNota(Nota& n, const Forma& M) {
    TF_Nota_Faturada& t = n.Tela;
    rdprint::TRDprint& rd = n.RDprint;
    t.numero_nota_inicial = n.Numero("nota_saida");
    Imprime(rd, M.Cabecalho, n.DaNota());
    // The parameters as the screen (or the previous note) left them.
    db::TQuery* par = t.Q_Parametros;
    if (M.Selo.Linha && par->Active() && !par->IsEmpty() && par->FieldByName("utiliza_selo_fiscal").AsFloat() == 1)
        Escreve(rd, M.Selo, "ESTA NF ACOMPANHA SELO FISCAL N. " + n.Texto("SELO_FISCAL"));
    auto ncm = BlocosVantor::AbreClassificacoes(n, M.Marca);

    const FolhasNota::Passos passos{
        [&M](Nota& x, db::TQuery& q) { Linha(x, q, M, nullptr); },
        [&M](Nota& x, int p, int P) { FechaFolha(x, M, p, P); },
        [&M](Nota& x) { Imprime(x.RDprint, M.Cabecalho, x.DaNota(), 0, true); },
        M.ObservacaoNaFolha ? [&M](Nota& x, db::TQuery& q, FolhasNota::Folha& f) { Linha(x, q, M, &f); }
                            : std::function<void(Nota&, db::TQuery&, FolhasNota::Folha&)>(),
    };
    const FolhasNota::Contagem c = FolhasNota::Itens(n, BlocosVantor::AbreItens(n), M.Folhas, passos);

    if (M.LinhaNcm) {
        std::string ncms;
        for (ncm->First(); !ncm->Eof(); ncm->Next())
            ncms += (ncms.empty() ? "" : " / ") + ncm->FieldByName("Classificacao_Fiscal").AsString();
        Escreve(rd, ++n.Linha, 2, "NCM: " + ncms);
    }
    n.Linha = M.LinhaObservacoes;
    ObservacoesIcms(n, M);
    ObservacaoPedido(n, M);
    if (c.P > 1) Escreve(rd, M.CatUltima, "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32");

    // The last sheet.
    BlocosVantor::ParametrosEFrete(n, M.Caixas);
    Imprime(rd, M.Totais, n.DaNota());
    if (n.Texto("UF_CLIENTE").empty())
        SemEstado(n, M);
    else
        ComEstado(n, M, c.P);
    if (c.P > 1)
        Escreve(rd, M.MarcaUltima.Linha ? M.MarcaUltima.Linha : n.Linha, M.MarcaUltima.Coluna,
                FolhasNota::Marca(c.P, c.P, false));
    n.Linha += M.SaltoClassificacoes;
    ImprimeClassificacoes(rd, *ncm, n.Linha, M.ColunasClassificacoes, 8);
    Imprime(rd, M.Rodape, n.DaNota());
    Imprime(rd, M.RodapeUltima, n.DaNota());

    const std::string serie = M.SerieOuUm ? FolhasNota::SerieOuUm(n, M.Marca) : FolhasNota::Serie(n, M.Marca);
    FolhasNota::GravaImpressa(n, serie, M.Marca);
}

}  // namespace

void Imprime(const Forma& M, TF_Nota_Faturada** f) {
    TF_Nota_Faturada& t = **f;
    if (M.Dialogo && !t.PrintDialog1->Execute()) return;
    ImpressaoNotaSaida::ConfiguraPagina(*t.RDprint, M.Pagina);
    ImpressaoNotaSaida::AbreImpressao(t);
    ImpressaoNotaSaida::PorNota(
        t, *t.RDprint,
        [&M](Nota& n) {
            if (M.PortaPorTipo) FolhasNota::Porta(n, M.Marca);
            n.RDprint.Abrir();
            // The screen's cancel handler raises the silent abort; a
            // component without one must stop the call all the same.
            if (M.Setup && !n.RDprint.Setup()) rtl::Abort();
        },
        [&M](Nota& n) { ImprimeNota(n, M); });
}

Tabela Cabecalho(const PosicoesCabecalho& P) {
    return {
        {P.Marca.Linha, P.Marca.Coluna, Padrao, Fixo("XX")},
        {P.Numero.Linha, P.Numero.Coluna, Expandido, Numero("000000")},
        {P.Natureza, P.ColunaNatureza, Comp17, Campo("DESCRICAO_NATUREZA_OPERACAO", 40)},
        {P.Natureza, P.ColunaOperacao, Padrao, BlocosVantor::CodigoOperacao()},
        {P.Cliente, P.ColunaCliente, Padrao, Campo("NOME_CLIENTE")},
        {P.Cliente, P.ColunaCGC, Padrao, BlocosVantor::CGCCliente()},
        {P.Cliente, 148, Padrao, Campo("DATA_EMISSAO")},
        {P.Endereco, P.ColunaEndereco, Padrao, Campo("ENDERECO_CLIENTE")},
        {P.Endereco, P.ColunaBairro, Padrao, Campo("BAIRRO_CLIENTE")},
        {P.Endereco, 124, Padrao, Campo("CEP_CLIENTE")},
        {P.Endereco, 148, Padrao, Campo("DATA_SAIDA")},
        {P.Cidade, P.ColunaCidade, Padrao, Campo("CIDADE_CLIENTE")},
        {P.Cidade, 66, Padrao, Campo("FONE_CLIENTE")},
        {P.Cidade, P.ColunaUf, Padrao, Campo("UF_CLIENTE")},
        {P.Cidade, 106, Padrao, BlocosVantor::InscricaoCliente()},
    };
}

Tabela Produto(const ColunasProduto& c) {
    Tabela t{
        {0, c.Codigo, Padrao, BlocosVantor::CodigoProduto()},
        {0, c.Descricao, Padrao, Campo("DESCRICAO", 40)},
        {0, c.Classificacao, Padrao, Campo("CODIGO_CLASSIFICACAO", 4)},
        {0, c.Situacao, Padrao, Campo("CODIGO_SITUACAO_TRIBUTARIA")},
        {0, c.Unidade, Padrao, Campo("CODIGO_UNIDADE_MEDIDA", 3)},
        {0, c.Quantidade, Padrao, BlocosVantor::Quantidade()},
        {0, c.Unitario, Padrao, BlocosVantor::ValorItem("VALOR_UNITARIO")},
        {0, c.Total, Padrao, BlocosVantor::ValorItem("TOTAL_ITEM")},
        {0, c.Aliquota, Padrao, Valor("ALIQUOTA_ICMS", c.MascaraAliquota)},
    };
    if (c.Peso) t.push_back({0, c.Peso, Padrao, ValorR("PESO_LIQUIDO", "#####.00", 7)});
    return t;
}

void DefineTotais(Forma& M, const PosicoesTotais& P) {
    const auto& t = P.ColunasTransportador;
    const auto& e = P.ColunasEndereco;
    const auto& v = P.ColunasVolumes;
    M.Caixas.Frete = {P.Frete, 12};
    M.Caixas.Seguro = {P.Frete, 44};
    M.Totais = {
        {P.Valores, 12, Padrao, Valor("BASE_ICMS", kMascara)},
        {P.Valores, 44, Padrao, Valor("IMPOSTO_ICMS", kMascara)},
        {P.Valores, 80, Padrao, Fixo("0,00")},
        {P.Valores, 110, Padrao, Fixo("0,00")},
        {P.Valores, 138, Padrao, Valor("total_produtos", kMascara)},
        {P.Frete, 80, Padrao, Valor("despesas_acessorias", kMascara)},
        {P.Frete, 110, Padrao, Valor("VALOR_TOTAL_IPI", kMascara)},
        {P.Frete, 138, Padrao, Valor("valor_total", kMascara)},
        {P.Transportador, t[0], Padrao, Campo("razao_social_transportadora")},
        {P.Transportador, t[1], Padrao, Campo("tipo_frete")},
        {P.Transportador, t[2], Comp12, Campo("PLACA_VEICULO")},
        {P.Transportador, t[3], Padrao, P.CGCPorTipo ? BlocosVantor::CGCTransportadora() : Campo("cgc_transportadora")},
        {P.Endereco, e[0], Padrao, Campo("endereco_transportadora")},
        {P.Endereco, e[1], Padrao, Campo("cidade_transportadora")},
        {P.Endereco, e[2], Padrao, Campo("uf_transportadora")},
        {P.Endereco, e[3], Padrao, Campo("inscricao_estadual_transp")},
        {P.Volumes, v[0], Padrao, BlocosVantor::Volumes()},
        {P.Volumes, v[1], Padrao, Campo("especie_volumes")},
        {P.Volumes, v[2], Padrao, P.MarcaSempre ? Campo("marca") : Se(ComMarca, Campo("marca"))},
        {P.Volumes, v[3], Padrao, Valor("peso_bruto", "###.00")},
        {P.Volumes, v[4], Padrao, Valor("peso_liquido", "###.00")},
        {P.Pedido, 30, Padrao, BlocosVantor::Pedido()},
    };
    if (P.Observacoes) M.Totais.push_back({38, 40, Padrao, Campo("observacoes")});
}

void Asteriscos(Forma& M, const PosicoesTotais& P, const std::array<int, 4>& transportador,
                const std::array<int, 4>& endereco, const std::array<int, 4>& volumes) {
    Tabela& t = M.Continuacao;
    for (int linha : {P.Valores, P.Frete})
        for (int coluna : {12, 44, 80, 110, 138}) t.push_back({linha, coluna, Padrao, Fixo("******")});
    const std::string s16(16, '*');
    const std::array<std::string, 4> l1{s16, "**", std::string(8, '*'), std::string(8, '*')};
    const std::array<std::string, 4> l2{s16, s16, "***", std::string(9, '*')};
    const std::array<std::string, 4> l3{"***", std::string(5, '*'), std::string(7, '*'), std::string(7, '*')};
    for (size_t i = 0; i < 4; ++i) {
        t.push_back({P.Transportador, transportador[i], Padrao, Fixo(l1[i])});
        t.push_back({P.Endereco, endereco[i], Padrao, Fixo(l2[i])});
        t.push_back({P.Volumes, volumes[i], Padrao, Fixo(l3[i])});
    }
}

Conteudo LocalEntrega() {
    return [](const Registro& r) {
        const db::TField& f = F(r, "FILIAL_LOCAL_ENTREGA");
        return f.IsNull() ? std::string()
                          : U_Geral::TrocaCaracteresEspeciais(rtl::Copy("Local de Entrega: " + f.AsString(), 1, 70));
    };
}

FolhasNota::Folhas Folhas(int linhas, int inicio) {
    FolhasNota::Folhas f;
    f.Linhas = linhas;
    f.Inicio = inicio;
    f.Transporte.ColunaPara = 28;
    f.Transporte.ColunaDe = 10;
    return f;
}

}  // namespace FormaFolhas
