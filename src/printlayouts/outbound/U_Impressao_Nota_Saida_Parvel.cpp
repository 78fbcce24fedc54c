#include "printlayouts/outbound/U_Impressao_Nota_Saida_Parvel.h"

#include <memory>

#include "billing/U_nota_faturada.h"
#include "db/Query.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "printlayouts/outbound/BlocosVantor.h"
#include "printlayouts/outbound/FolhasNota.h"
#include "rdprint/RDprint.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"

namespace U_Impressao_Nota_Saida_Parvel {

using namespace ImpressaoComum;
using ImpressaoNotaSaida::Nota;

namespace {

const char* const kMascara = "###,###,##0.00";
const char* const kCat = "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32";

const db::TField& F(const Registro& r, const char* campo) { return r.Dados->FieldByName(campo); }
bool Estrangeiro(const Registro& r) { return F(r, "tipo_pessoa").AsString() == "E"; }
std::string E(const std::string& t, int largura) { return CompletaEsquerda(t, largura); }

std::unique_ptr<db::TQuery> Consulta(const std::vector<std::string>& linhas) {
    return std::unique_ptr<db::TQuery>(NovaQuery(nullptr, linhas));
}

// Every sheet's header.
const Tabela& Cabecalho() {
    static const Tabela t{
        {6, 52, Padrao, Fixo("XX")},
        {6, 70, Expandido, Numero("000000")},
        {11, 2, Comp17, Campo("DESCRICAO_NATUREZA_OPERACAO", 40)},
        {11, 28, Comp20, BlocosVantor::CodigoOperacao()},
        {14, 2, Comp17, Campo("NOME_CLIENTE", 94)},
        {14, 53, Padrao, BlocosVantor::CGCCliente()},
        {14, 73, Padrao, Campo("DATA_EMISSAO")},
        {16, 2, Comp17, Campo("ENDERECO_CLIENTE", 77)},
        {16, 49, Comp17, Campo("BAIRRO_CLIENTE", 23)},
        {16, 62, Padrao, Campo("CEP_CLIENTE")},
        {16, 73, Padrao, Campo("DATA_SAIDA")},
        {18, 2, Padrao, Campo("CIDADE_CLIENTE")},
        {18, 38, Comp17, Campo("FONE_CLIENTE")},
        {18, 49, Padrao, Campo("UF_CLIENTE")},
        {18, 53, Padrao, BlocosVantor::InscricaoCliente()},
    };
    return t;
}

// The receipt stub of line 69, every sheet.
const Tabela& Canhoto() {
    static const Tabela t{
        {69, 24, Comp17, Campo("NOME_CLIENTE", 60)},
        {69, 57, Padrao, ValorR("valor_total", "#0.00", 10)},
        {69, 71, Expandido, Numero("000000")},
    };
    return t;
}

// The asterisks over the boxes of a sheet that continues.
const Tabela& Asteriscos() {
    static const Tabela t = [] {
        Tabela a;
        const std::string d(10, '*'), v(20, '*');
        for (int linha : {47, 49})
            for (int coluna : {2, 20, 36, 50, 67}) a.push_back({linha, coluna, Padrao, Fixo(d)});
        for (const auto& [coluna, texto] : std::vector<std::pair<int, std::string>>{{2, v}, {53, d}, {63, "**"}, {67, d}})
            a.push_back({52, coluna, Padrao, Fixo(texto)});
        for (const auto& [coluna, texto] : std::vector<std::pair<int, std::string>>{{2, v}, {44, v}, {63, "**"}, {67, d}})
            a.push_back({54, coluna, Padrao, Fixo(texto)});
        a.push_back({56, 2, Padrao, Fixo("**")});
        for (int coluna : {15, 33, 44, 57, 71}) a.push_back({56, coluna, Padrao, Fixo(d)});
        return a;
    }();
    return t;
}

// The carrier's tax number: "." as it stands, else cut by its person type.
Conteudo CGCTransportadora() {
    return [](const Registro& r) {
        std::string c = F(r, "cgc_transportadora").AsString();
        if (c == ".") return c;
        const std::string tipo = F(r, "tipo_pessoa_transp").AsString();
        if (tipo == "J") return U_KORVA::FormataCNPJ(c);
        if (tipo == "F") return U_KORVA::FormataCPF(c);
        return c;
    };
}

// The last sheet's boxes, carrier, volumes and seller lines.
const Tabela& Totais() {
    static const Tabela t{
        {47, 3, Padrao, ValorR("BASE_ICMS", kMascara, 10)},
        {47, 20, Padrao, ValorR("IMPOSTO_ICMS", kMascara, 10)},
        {47, 70, Padrao, ValorR("total_produtos", kMascara, 10)},
        {49, 36, Padrao, ValorR("despesas_acessorias", kMascara, 10)},
        {49, 50, Padrao, ValorR("VALOR_TOTAL_IPI", kMascara, 10)},
        {49, 70, Padrao, ValorR("valor_total", kMascara, 10)},
        {52, 2, Padrao, Campo("razao_social_transportadora")},
        {52, 50, Padrao, Campo("tipo_frete")},
        {52, 53, Comp12, Campo("PLACA_VEICULO")},
        {52, 65, Padrao, CGCTransportadora()},
        {54, 2, Padrao, Campo("endereco_transportadora")},
        {54, 44, Padrao, Campo("cidade_transportadora")},
        {54, 63, Padrao, Campo("uf_transportadora")},
        {54, 66, Padrao, Se([](const Registro& r) { return F(r, "inscricao_estadual_transp").AsString() != "0"; },
                            Campo("inscricao_estadual_transp"))},
        {56, 6, Padrao, Campo("quantidade_volumes")},
        {56, 19, Padrao, Campo("especie_volumes")},
        {56, 33, Padrao, Campo("marca")},
        {56, 56, Padrao, Se(Estrangeiro, ValorR("peso_bruto", "###.00", 10))},
        {56, 70, Padrao, ValorR("peso_liquido", "###.00", 10)},
        {57, 13, Comp17,
         Junta({Fixo("Vendedor: "), Campo("NOME_FANTASIA_REPRESENTANTE", 30), Campo("FONE_REPRESENTANTE")})},
        {58, 7, Comp17, Campo("Numero_Pedido")},
        {58, 28, Comp17, Campo("codigo_representante")},
        {58, 35, Padrao, Junta({Fixo("Seq."), Valor("ORDEM_CARREGAMENTO", "000")})},
    };
    return t;
}

// Three instalments a line from 21: due date and amount at 8/19, 34/45,
// 60/71; a line's first amount after the first line in "###,##0.00".
void Parcelas(Nota& n) {
    db::TQuery& q = *n.Tela.Q_Fatura;
    q.Close();
    q.ParamByName("Sequencial_Nota_Saida").SetAsFloat(n.Numero("SEQUENCIAL_NOTA_SAIDA"));
    q.Open();
    int L = 21, c = 0;
    static const int colunas[3][2] = {{8, 19}, {34, 45}, {60, 71}};
    for (q.First(); !q.Eof(); q.Next()) {
        if (++c > 3) {
            c = 1;
            ++L;
        }
        const char* mascara = c == 1 && L > 21 ? "###,##0.00" : kMascara;
        Escreve(n.RDprint, L, colunas[c - 1][0], q.FieldByName("data_vencimento").AsString());
        Escreve(n.RDprint, L, colunas[c - 1][1],
                U_Geral::AlinhaDireita(Mascara(mascara, q.FieldByName("valor").AsFloat()), 10));
    }
    q.Close();
}

void Linha(Nota& n, db::TQuery& q, bool suframa) {
    rdprint::TRDprint& rd = n.RDprint;
    const int L = n.Linha;
    auto total = [&] {
        const double t = q.FieldByName("TOTAL_ITEM").AsFloat();
        if (t > 0) Escreve(rd, L, 65, E(Mascara(kMascara, t), 10), Comp12);
    };
    if (!q.FieldByName("codigo_produto").IsNull()) {
        const bool kg = q.FieldByName("CODIGO_UNIDADE_MEDIDA").AsString() == "KG";
        const std::string descricao = q.FieldByName("DESCRICAO").AsString();
        Escreve(rd, L, 2, E(Mascara("#####", q.FieldByName("CODIGO_PRODUTO").AsFloat()), 5), Comp12);
        Escreve(rd, L, 8,
                kg ? rtl::Copy(descricao, 1, 20) + " - " + Mascara("00#.###", q.FieldByName("QUANTIDADE").AsFloat())
                   : rtl::Copy(descricao, 1, 27),
                Comp12);
        Escreve(rd, L, 31, rtl::Copy(q.FieldByName("CODIGO_NATUREZA_OPERACAO").AsString(), 1, 25), Comp12);
        Escreve(rd, L, 36, rtl::Copy(q.FieldByName("CODIGO_CLASSIFICACAO").AsString(), 1, 4), Comp12);
        Escreve(rd, L, 40, q.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").AsString(), Comp12);
        Escreve(rd, L, 44, rtl::Copy(q.FieldByName("CODIGO_UNIDADE_MEDIDA").AsString(), 1, 3), Comp12);
        Escreve(rd, L, 45,
                E(Mascara("##,###.000", q.FieldByName(kg ? "PESO_LIQUIDO" : "QUANTIDADE").AsFloat()), 12), Comp12);
        Escreve(rd, L, 55, E(Mascara(kMascara, q.FieldByName("VALOR_UNITARIO").AsFloat()), 9), Comp12);
        Escreve(rd, L, 65, E(Mascara(kMascara, q.FieldByName("TOTAL_ITEM").AsFloat()), 10), Comp12);
        if (!suframa) Escreve(rd, L, 76, E(Mascara("#0", q.FieldByName("ALIQUOTA_ICMS").AsFloat()), 2), Comp12);
    } else if (!q.FieldByName("observacao_corpo").IsNull()) {
        Escreve(rd, L, 2, U_KORVA::JuntaLinhas(q.FieldByName("observacao_corpo").AsString()), Comp17);
        const double desconto = q.FieldByName("DESCONTO_SUFRAMA").AsFloat();
        if (desconto != 0) Escreve(rd, L, 65, E(Mascara(kMascara, desconto), 10), Comp12);
    } else if (q.FieldByName("TIPO").AsFloat() == 3) {
        // The load's seal prints on the note of its first loading order;
        // the others keep the row empty.
        if (n.Numero("ORDEM_CARREGAMENTO") != n.Numero("MENOR_ORDEM_CARREGAMENTO")) return;
        Escreve(rd, L, 8, rtl::Copy(q.FieldByName("DESCRICAO").AsString(), 1, 40), Comp12);
        total();
    } else {
        Escreve(rd, L, 8, rtl::Copy(q.FieldByName("DESCRICAO").AsString(), 1, 40), Comp12);
        total();
    }
}

void FechaFolha(Nota& n, int p, int P) {
    Escreve(n.RDprint, 37, 8, kCat, Comp12);
    Imprime(n.RDprint, Asteriscos(), n.DaNota());
    Escreve(n.RDprint, 65, 13, FolhasNota::Marca(p, P, true));
    Imprime(n.RDprint, Canhoto(), n.DaNota());
}

// Line 59: the ICMS taken off a public-body sale, or the reduced bases by rate.
void LinhaIcms(Nota& n) {
    rdprint::TRDprint& rd = n.RDprint;
    n.Linha = 59;
    if (n.Numero("VENDA_ORGAO_PUBLICO") != 0) {
        auto q = Consulta({" SELECT SUM(V.VALOR_ICMS) VALOR_ICMS",
                           "   FROM (",
                           "          SELECT ROUND(((IP.BASE_CALCULO - ROUND((IP.BASE_CALCULO * (IG.REDUCAO/100)),2)) * "
                           "(IG.ALIQUOTA / 100 )),2) VALOR_ICMS",
                           "            FROM KORVA_VEN.ITEM_GRUPO_ICMS IG,   ",
                           "                 KORVA_MAT.ESTADO ES,            ",
                           "                 KORVA_VEN.ITEM_SAIDA_PRODUTO IP,",
                           "                 KORVA_MAT.NOTA_SAIDA NS,        ",
                           "                 KORVA_VEN.PEDIDO PE,            ",
                           "                 KORVA_FIN.CLIENTE CL,           ",
                           "                 KORVA_VEN.PRODUTO PR            ",
                           "           WHERE IP.SEQUENCIAL_NOTA_SAIDA       = :sequencial_nota_saida         ",
                           "             AND PR.SEQUENCIAL_PRODUTO          = IP.SEQUENCIAL_PRODUTO          ",
                           "             AND NS.SEQUENCIAL_NOTA_SAIDA       = IP.SEQUENCIAL_NOTA_SAIDA       ",
                           "             AND ES.UF                          = CL.UF                          ",
                           "             AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = PE.SEQUENCIAL_CATEGORIA_PEDIDO ",
                           "             AND IG.SEQUENCIAL_GRUPO_ICMS       = PR.SEQUENCIAL_GRUPO_ICMS       ",
                           "             AND CL.CODIGO_CLIENTE              = NS.CODIGO_CLIENTE              ",
                           "             AND IG.DESTINO                     = ES.CODIGO_REGIAO_UF            ",
                           "             AND NS.SEQUENCIAL_PEDIDO           = PE.SEQUENCIAL_PEDIDO           ",
                           "             AND IG.ALIQUOTA                     > 0 ",
                           "        )V"});
        q->ParamByName("sequencial_nota_saida").SetAsFloat(n.Numero("sequencial_nota_saida"));
        q->Open();
        if (!q->IsEmpty() && q->FieldByName("VALOR_ICMS").AsFloat() > 0)
            Escreve(rd, 59, 2, "Valor do ICMS descontado R$ " + Mascara("#,###,##0.00", q->FieldByName("VALOR_ICMS").AsFloat()),
                    Comp12);
    } else {
        auto q = Consulta({" SELECT V.ALIQUOTA,",
                           "        'Base C.Reduz.' || V.aliquota || '%.R$' OBSERVACAO, ",
                           "        SUM(V.BASE_CALCULO) BASE_CALCULO",
                           "   FROM (",
                           "          SELECT DISTINCT TRIBUTACAO_SAIDA.ALIQUOTA,TRIBUTACAO_SAIDA.BASE_CALCULO",
                           "            FROM KORVA_VEN.ITEM_GRUPO_ICMS,",
                           "                 KORVA_MAT.ESTADO,",
                           "                 KORVA_VEN.ITEM_SAIDA_PRODUTO,",
                           "                 KORVA_MAT.NOTA_SAIDA,",
                           "                 KORVA_VEN.PEDIDO,",
                           "                 KORVA_FIN.CLIENTE,",
                           "                 KORVA_VEN.PRODUTO,",
                           "                 KORVA_FIS.TRIBUTACAO_SAIDA ",
                           "           WHERE ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida",
                           "             AND PRODUTO.SEQUENCIAL_PRODUTO                  = ITEM_SAIDA_PRODUTO.SEQUENCIAL_PRODUTO ",
                           "             AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA            = ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA ",
                           "             AND ESTADO.UF                                   = CLIENTE.UF ",
                           "             AND ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO = PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO ",
                           "             AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS       = PRODUTO.SEQUENCIAL_GRUPO_ICMS ",
                           "             AND CLIENTE.CODIGO_CLIENTE                      = NOTA_SAIDA.CODIGO_CLIENTE ",
                           "             AND ITEM_GRUPO_ICMS.DESTINO                     = ESTADO.CODIGO_REGIAO_UF ",
                           "             AND NOTA_SAIDA.SEQUENCIAL_PEDIDO                = PEDIDO.SEQUENCIAL_PEDIDO ",
                           "             AND RTRIM(TRIBUTACAO_SAIDA.OBSERVACOES) IS NOT NULL ",
                           "             AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA            = TRIBUTACAO_SAIDA.SEQUENCIAL_NOTA_SAIDA ",
                           "             AND TRIBUTACAO_SAIDA.ALIQUOTA > 0 ",
                           "             AND ITEM_GRUPO_ICMS.REDUCAO   > 0 ",
                           "        )V GROUP BY ALIQUOTA "});
        q->ParamByName("sequencial_nota_saida").SetAsFloat(n.Numero("sequencial_nota_saida"));
        q->Open();
        int deslocamento = 0;
        for (; !q->Eof(); q->Next()) {
            Escreve(rd, 59, 2 + deslocamento, q->FieldByName("observacao").AsString(), Comp17);
            Escreve(rd, 59, 15 + deslocamento, E(Mascara(kMascara, q->FieldByName("base_calculo").AsFloat()), 10), Comp17);
            deslocamento = 25;
        }
    }
    n.Linha = 60;
}

void ImprimeNota(Nota& n) {
    TF_Nota_Faturada& t = n.Tela;
    rdprint::TRDprint& rd = n.RDprint;
    t.numero_nota_inicial = n.Numero("nota_saida");
    Imprime(rd, Cabecalho(), n.DaNota());
    Escreve(rd, 18, 74, rtl::FormatDateTime("hh:nn:ss", U_KORVA::RetornaDataServidor()));
    const bool suframa = BlocosVantor::SuframaValido(n);
    db::TQuery* par = t.Q_Parametros;
    if (par->Active() && !par->IsEmpty() && par->FieldByName("utiliza_selo_fiscal").AsFloat() == 1)
        Escreve(rd, 19, 14, "ESTA NF ACOMPANHA SELO FISCAL N. " + n.Texto("SELO_FISCAL"));
    Parcelas(n);

    db::TQuery& itens = *t.Q_Item_Nota;
    itens.Close();
    itens.SQL().Clear();
    itens.SQL().SetText(t.Q_Item_Nota_Parvel->SQL().Text());
    itens.ParamByName("sequencial_nota_saida").SetAsFloat(n.Numero("sequencial_nota_saida"));
    itens.Open();
    FolhasNota::Folhas folhas;
    folhas.Linhas = 11;
    folhas.Inicio = 24;
    folhas.DescontaTransporte = false;
    folhas.SoComSeguinte = true;
    ImpressaoComum::Transporte& tr = folhas.Transporte;
    tr.TextoPara = "A TRANSPORTAR" + std::string(43, '.');
    tr.ColunaPara = 8;
    tr.ColunaValorPara = 66;
    tr.LarguraPara = 9;
    tr.TextoDe = "DE TRANSPORTE" + std::string(43, '.');
    tr.ColunaDe = 8;
    tr.ColunaValorDe = 65;
    tr.LarguraDe = 10;
    tr.Estilo = Comp12;
    const FolhasNota::Passos passos{
        [suframa](Nota& x, db::TQuery& q) { Linha(x, q, suframa); },
        [](Nota& x, int p, int P) { FechaFolha(x, p, P); },
        [](Nota& x) { Imprime(x.RDprint, Cabecalho(), x.DaNota()); },
    };
    const FolhasNota::Contagem c = FolhasNota::Itens(n, itens, folhas, passos);

    LinhaIcms(n);
    db::TQuery& obs = *t.Q_Observacao;
    obs.Close();
    obs.SQL().Clear();
    obs.SQL().SetText(t.Q_Observacao_MetodoC->SQL().Text());
    obs.ParamByName("sequencial_nota_saida").SetAsFloat(n.Numero("sequencial_nota_saida"));
    obs.Open();
    if (n.Numero("total_produtos") != n.Numero("BASE_ICMS")) {
        ImpressaoNotaSaida::Observacoes o;
        o.Largura = 70;
        o.Partes = 3;
        o.Coluna = 2;
        o.Estilo = Comp17;
        for (obs.First(); !obs.Eof(); obs.Next())
            ImpressaoNotaSaida::ImprimeObservacaoPartes(n, obs.FieldByName("OBSERVACAO").AsString(), o);
    }
    if (c.P > 1) Escreve(rd, 37, 8, kCat);

    // The last sheet.
    par->Close();
    par->ParamByName("CODIGO_EMPRESA").SetAsFloat(U_KORVA::RetornaEmpresa().AsFloat());
    par->Open();
    db::TQuery& frete = BlocosVantor::AbreFrete(n);
    const bool freteTabela = !frete.IsEmpty() && frete.FieldByName("tipo_frete").AsFloat() == 1;
    const bool imprimeFrete = !par->IsEmpty() && par->FieldByName("imprime_frete_nota").AsFloat() != 0;
    Escreve(rd, 49, 3, E(!imprimeFrete && !freteTabela ? std::string("0,00") : Mascara(kMascara, n.Numero("frete")), 10));
    Imprime(rd, Totais(), n.DaNota());
    if (c.P > 1) Escreve(rd, 65, 13, FolhasNota::Marca(c.P, c.P, false));

    auto ncm = Consulta({" SELECT /*PRG#6197*/ DISTINCT CF.Codigo_Classificacao Codigo_Classificacao, ",
                         "        CF.CODIGO_NCM Classificacao_Fiscal ",
                         "   FROM Korva_Fis.Classificacao_Fiscal CF, ",
                         "        KORVA_VEN.PRODUTO P, ",
                         "        KORVA_VEN.ITEM_SAIDA_PRODUTO NS ",
                         "  WHERE CF.Id_Classificacao_Fiscal          = P.Id_Classificacao_Fiscal ",
                         "    AND P.Sequencial_Produto                = NS.Sequencial_Produto ",
                         "    AND NS.SEQUENCIAL_NOTA_SAIDA            = :SEQ_NOTA "});
    ncm->ParamByName("SEQ_NOTA").SetAsFloat(n.Numero("SEQUENCIAL_NOTA_SAIDA"));
    ncm->Open();
    if (c.P > 1) ++n.Linha;
    ImprimeClassificacoes(rd, *ncm, n.Linha, {2, 18, 34, 50}, 8, Comp17);
    Imprime(rd, Canhoto(), n.DaNota());

    // A note printed before is printed again as it stands.
    const std::string serie = FolhasNota::SerieOuUm(n, "");
    if (n.Texto("situacao") != "I") FolhasNota::GravaImpressa(n, serie, "");
}

}  // namespace

void ImpressaoNotaSaidaParvel(TF_Nota_Faturada** f) {
    TF_Nota_Faturada& t = **f;
    rdprint::TRDprint& rd = *t.RDprint;
    rd.OpcoesPreview.Preview = true;
    ImpressaoNotaSaida::ConfiguraPagina(rd, {72, 83, rdprint::Seis, rdprint::S10cpp, true});
    ImpressaoNotaSaida::AbreImpressao(t);
    ImpressaoNotaSaida::PorNota(
        t, rd,
        [](Nota& n) {
            FolhasNota::Porta(n, "");
            n.RDprint.Abrir();
            // The screen's cancel handler raises the silent abort; a
            // component without one must stop the call all the same.
            if (!n.RDprint.Setup()) rtl::Abort();
        },
        ImprimeNota);
}

}  // namespace U_Impressao_Nota_Saida_Parvel
