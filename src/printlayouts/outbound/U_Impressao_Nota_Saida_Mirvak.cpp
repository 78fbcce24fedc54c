#include "printlayouts/outbound/U_Impressao_Nota_Saida_Mirvak.h"

#include <array>
#include <memory>

#include "billing/U_nota_faturada.h"
#include "db/Query.h"
#include "foundation/U_Geral.h"
#include "printlayouts/outbound/BlocosVantor.h"
#include "printlayouts/outbound/FolhasNota.h"
#include "rdprint/RDprint.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"

namespace U_Impressao_Nota_Saida_Mirvak {

using namespace ImpressaoComum;
using BlocosVantor::Posicao;
using ImpressaoNotaSaida::Nota;

namespace {

const char* const kMascara = "###,###,##0.00";
const char* const kCat = "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32";
const char* const kSeloFantasma = "NUMERO DO LACRE..........:  .";

// What the two forms differ in; the steps below are theirs alike.
struct FormaMirvak {
    ImpressaoNotaSaida::Pagina Pagina;
    std::string Marca;          // the tag of its queries
    bool Dialogo = false;       // the print dialog before anything
    bool PortaPorTipo = false;  // the printer port by billing type before each job
    Tabela Cabecalho;           // every sheet
    bool Selo = false;          // the seal line, on the first sheet
    FolhasNota::Folhas Folhas;
    Tabela Produto;
    // The body's observation rows and the ICMS and order observations.
    ImpressaoNotaSaida::Observacoes Obs;
    int LinhaObservacoes = 34;           // the counter after the NCM line
    bool ObservacaoIcmsPropria = false;  // its own ICMS-observation query, whatever the base
    int TamanhoObservacaoPedido = 85;
    int LinhaObservacaoPedido = 36;
    bool Cat = false;                 // the CAT 32/96 text on a note of several sheets
    BlocosVantor::LayoutVantor Caixas;  // the freight and insurance boxes
    Tabela Totais;                    // totals, carrier, volumes, order number
    Posicao Contrato;                 // a customer without a state: contract, order note, rate
    int LinhaNotaPedido = 50;
    int PartesNotaPedido = 3;
    int LinhaAposSemEstado = 58;
    Posicao CabecalhoResumo;  // the ICMS summary's heading; its rows follow
    bool Vencimentos = false;  // the due-date line
    Posicao MarcaUltima;      // line 0: the counter's line
    std::vector<int> ColunasClassificacoes;
    Tabela Continuacao;  // a sheet that continues: asterisks over the boxes
    Posicao MarcaContinua;
    Tabela Rodape;  // every sheet that closes
};

const db::TField& F(const Registro& r, const char* campo) { return r.Dados->FieldByName(campo); }

void Escreve(rdprint::TRDprint& rd, int linha, int coluna, const std::string& texto) {
    if (!texto.empty()) rd.Imp(linha, coluna, texto, vcl::clNone);
}
void Escreve(rdprint::TRDprint& rd, const Posicao& p, const std::string& texto) {
    Escreve(rd, p.Linha, p.Coluna, texto);
}

// ---- the form's tables --------------------------------------------------------------

struct ColunasCabecalho {
    int Marca, Natureza, Operacao, Cliente, CGC, Endereco, Cidade, Uf;
};

Tabela Cabecalho(const ColunasCabecalho& c) {
    return {
        {4, c.Marca, Padrao, Fixo("XX")},
        {4, 144, Expandido, Numero("000000")},
        {9, c.Natureza, Comp17, Campo("DESCRICAO_NATUREZA_OPERACAO", 40)},
        {9, c.Operacao, Padrao, BlocosVantor::CodigoOperacao()},
        {12, c.Cliente, Padrao, Campo("NOME_CLIENTE")},
        {12, c.CGC, Padrao, BlocosVantor::CGCCliente()},
        {12, 148, Padrao, Campo("DATA_EMISSAO")},
        {14, c.Endereco, Padrao, Campo("ENDERECO_CLIENTE")},
        {14, 90, Padrao, Campo("BAIRRO_CLIENTE")},
        {14, 124, Padrao, Campo("CEP_CLIENTE")},
        {14, 148, Padrao, Campo("DATA_SAIDA")},
        {16, c.Cidade, Padrao, Campo("CIDADE_CLIENTE")},
        {16, 66, Padrao, Campo("FONE_CLIENTE")},
        {16, c.Uf, Padrao, Campo("UF_CLIENTE")},
        {16, 106, Padrao, BlocosVantor::InscricaoCliente()},
    };
}

// The brand prints outside the kinds "NS" and "NA" and the categories 99 and 150.
bool ComMarca(const Registro& r) {
    const std::string e = F(r, "ESPECIE").AsString();
    const std::string c = F(r, "CATEGORIA_PEDIDO_NOTA").AsString();
    return e != "NS" && e != "NA" && c != "99" && c != "150";
}

struct ColunasTransporte {
    std::array<int, 4> Transportador, Endereco;
    std::array<int, 5> Volumes;
    int LinhaPedido;
};

Tabela Totais(const ColunasTransporte& c) {
    const auto& t = c.Transportador;
    const auto& e = c.Endereco;
    const auto& v = c.Volumes;
    return {
        {38, 40, Padrao, Campo("observacoes")},
        {39, 12, Padrao, Valor("BASE_ICMS", kMascara)},
        {39, 44, Padrao, Valor("IMPOSTO_ICMS", kMascara)},
        {39, 80, Padrao, Fixo("0,00")},
        {39, 110, Padrao, Fixo("0,00")},
        {39, 138, Padrao, Valor("total_produtos", kMascara)},
        {41, 80, Padrao, Valor("despesas_acessorias", kMascara)},
        {41, 110, Padrao, Valor("VALOR_TOTAL_IPI", kMascara)},
        {41, 138, Padrao, Valor("valor_total", kMascara)},
        {44, t[0], Padrao, Campo("razao_social_transportadora")},
        {44, t[1], Padrao, Campo("tipo_frete")},
        {44, t[2], Comp12, Campo("PLACA_VEICULO")},
        {44, t[3], Padrao, Campo("cgc_transportadora")},
        {46, e[0], Padrao, Campo("endereco_transportadora")},
        {46, e[1], Padrao, Campo("cidade_transportadora")},
        {46, e[2], Padrao, Campo("uf_transportadora")},
        {46, e[3], Padrao, Campo("inscricao_estadual_transp")},
        {48, v[0], Padrao, BlocosVantor::Volumes()},
        {48, v[1], Padrao, Campo("especie_volumes")},
        {48, v[2], Padrao, Se(ComMarca, Campo("marca"))},
        {48, v[3], Padrao, Valor("peso_bruto", "###.00")},
        {48, v[4], Padrao, Valor("peso_liquido", "###.00")},
        {c.LinhaPedido, 30, Padrao, BlocosVantor::Pedido()},
    };
}

// The boxes of a sheet that continues: the two lines of amounts, then the
// carrier's, address and volume lines at their columns.
Tabela Asteriscos(const std::array<int, 4>& transportador, const std::array<int, 4>& endereco,
                  const std::array<int, 4>& volumes) {
    Tabela t;
    for (int linha : {39, 41})
        for (int coluna : {12, 44, 80, 110, 138}) t.push_back({linha, coluna, Padrao, Fixo("******")});
    const std::string s16(16, '*');
    const std::array<std::string, 4> l44{s16, "**", std::string(8, '*'), std::string(8, '*')};
    const std::array<std::string, 4> l46{s16, s16, "***", std::string(9, '*')};
    const std::array<std::string, 4> l48{"***", std::string(5, '*'), std::string(7, '*'), std::string(7, '*')};
    for (size_t i = 0; i < 4; ++i) {
        t.push_back({44, transportador[i], Padrao, Fixo(l44[i])});
        t.push_back({46, endereco[i], Padrao, Fixo(l46[i])});
        t.push_back({48, volumes[i], Padrao, Fixo(l48[i])});
    }
    return t;
}

Tabela Rodape(int colunaCliente, int colunaValor, int colunaNumero) {
    const Conteudo local = [](const Registro& r) {
        return U_Geral::TrocaCaracteresEspeciais(rtl::Copy("Local de Entrega: " + F(r, "FILIAL_LOCAL_ENTREGA").AsString(), 1, 70));
    };
    return {
        {61, colunaCliente, Padrao, Corta(Junta({Fixo("Cliente: "), Campo("NOME_CLIENTE")}), 60)},
        {61, colunaValor, Padrao, Junta({Fixo("Valor Total: "), Valor("valor_total", kMascara)})},
        {62, colunaCliente, Padrao, Escolhe(Nulo("FILIAL_LOCAL_ENTREGA"), Fixo(""), local)},
        {62, colunaNumero, Expandido, Numero("000000")},
    };
}

BlocosVantor::LayoutVantor Caixas() {
    BlocosVantor::LayoutVantor L;
    L.Frete = {41, 12};
    L.Seguro = {41, 44};
    return L;
}

FolhasNota::Folhas Folhas(int linhas) {
    FolhasNota::Folhas f;
    f.Linhas = linhas;
    f.Inicio = 19;
    f.Transporte.ColunaPara = 28;
    f.Transporte.ColunaDe = 10;
    return f;
}

FormaMirvak Mirvak() {
    FormaMirvak M;
    M.Pagina = {66, 96, rdprint::Seis, rdprint::S20cpp, false};
    M.Marca = "/*PRG#6197*/";
    M.PortaPorTipo = true;
    M.Cabecalho = Cabecalho({106, 2, 49, 2, 104, 4, 4, 95});
    M.Selo = true;
    M.Folhas = Folhas(14);
    M.Produto = {
        {0, 2, Padrao, BlocosVantor::CodigoProduto()},
        {0, 12, Padrao, Campo("DESCRICAO", 40)},
        {0, 58, Padrao, ValorR("PESO_LIQUIDO", "#####.00", 7)},
        {0, 70, Padrao, Campo("CODIGO_CLASSIFICACAO", 4)},
        {0, 75, Padrao, Campo("CODIGO_SITUACAO_TRIBUTARIA")},
        {0, 81, Padrao, Campo("CODIGO_UNIDADE_MEDIDA", 3)},
        {0, 87, Padrao, BlocosVantor::Quantidade()},
        {0, 100, Padrao, BlocosVantor::ValorItem("VALOR_UNITARIO")},
        {0, 120, Padrao, BlocosVantor::ValorItem("TOTAL_ITEM")},
        {0, 136, Padrao, Valor("ALIQUOTA_ICMS", "#0.0")},
    };
    M.Obs.Coluna = 2;
    M.Obs.Largura = 143;
    M.Obs.Partes = 3;
    M.Cat = true;
    M.Caixas = Caixas();
    M.Totais = Totais({{2, 99, 102, 128}, {2, 82, 120, 128}, {12, 20, 50, 116, 142}, 49});
    M.Contrato = {49, 60};
    M.CabecalhoResumo = {50, 2};
    M.ColunasClassificacoes = {2, 18, 34, 50};
    M.Continuacao = Asteriscos({2, 98, 102, 128}, {2, 82, 120, 128}, {12, 20, 116, 142});
    M.Continuacao.push_back({36, 12, Padrao, Fixo(kCat)});
    M.MarcaContinua = {56, 2};
    M.MarcaUltima = {0, 2};
    M.Rodape = Rodape(30, 95, 144);
    return M;
}

FormaMirvak Empresa6() {
    FormaMirvak M;
    M.Pagina = {66, 166, rdprint::Seis, rdprint::S20cpp, true};
    M.Marca = "/*PRG#6811*/";
    M.Dialogo = true;
    M.Cabecalho = Cabecalho({108, 5, 50, 5, 105, 5, 5, 96});
    M.Folhas = Folhas(15);
    // The seal row of a load sealed with "." is no row of the note.
    M.Folhas.Ignora = [](db::TQuery& q) { return q.FieldByName("DESCRICAO").AsString() == kSeloFantasma; };
    M.Produto = {
        {0, 6, Padrao, BlocosVantor::CodigoProduto()},
        {0, 22, Padrao, Campo("DESCRICAO", 40)},
        {0, 63, Padrao, Campo("CODIGO_CLASSIFICACAO", 4)},
        {0, 67, Padrao, Campo("CODIGO_SITUACAO_TRIBUTARIA")},
        {0, 75, Padrao, Campo("CODIGO_UNIDADE_MEDIDA", 3)},
        {0, 82, Padrao, BlocosVantor::Quantidade()},
        {0, 97, Padrao, BlocosVantor::ValorItem("VALOR_UNITARIO")},
        {0, 112, Padrao, BlocosVantor::ValorItem("TOTAL_ITEM")},
        {0, 135, Padrao, Valor("ALIQUOTA_ICMS", "#0")},
        {0, 142, Padrao, Valor("ALIQUOTA_IPI", "#0")},
        {0, 150, Padrao, Valor("VALOR_IPI", kMascara)},
    };
    M.Obs.Coluna = 3;
    M.Obs.Largura = 150;
    M.Obs.Partes = 1;
    M.LinhaObservacoes = 36;
    M.ObservacaoIcmsPropria = true;
    M.TamanhoObservacaoPedido = 140;
    M.LinhaObservacaoPedido = 37;
    M.Caixas = Caixas();
    M.Totais = Totais({{4, 100, 104, 128}, {4, 84, 122, 128}, {12, 22, 52, 118, 144}, 50});
    M.Contrato = {50, 60};
    M.LinhaNotaPedido = 51;
    M.PartesNotaPedido = 2;
    M.LinhaAposSemEstado = 56;
    M.CabecalhoResumo = {51, 3};
    M.Vencimentos = true;
    M.MarcaUltima = {56, 45};
    M.ColunasClassificacoes = {3, 18, 34, 50};
    M.Continuacao = Asteriscos({4, 100, 104, 128}, {4, 84, 122, 128}, {12, 22, 118, 144});
    M.MarcaContinua = {56, 3};
    M.Rodape = Rodape(31, 96, 142);
    return M;
}

// ---- the steps ------------------------------------------------------------------------

std::unique_ptr<db::TQuery> Consulta(const std::vector<std::string>& linhas) {
    return std::unique_ptr<db::TQuery>(NovaQuery(nullptr, linhas));
}

void Linha(Nota& n, db::TQuery& q, const FormaMirvak& M) {
    if (!q.FieldByName("codigo_produto").IsNull()) {
        Imprime(n.RDprint, M.Produto, n.DoItem(), n.Linha);
    } else if (q.FieldByName("observacao_corpo").IsNull()) {
        Escreve(n.RDprint, n.Linha, 12, rtl::Copy(q.FieldByName("DESCRICAO").AsString(), 1, 40));
        const double total = q.FieldByName("TOTAL_ITEM").AsFloat();
        if (total > 0) Escreve(n.RDprint, n.Linha, 120, CompletaEsquerda(Mascara(kMascara, total), 10));
    } else {
        ImpressaoNotaSaida::ImprimeObservacaoLinhas(n, q.FieldByName("observacao_corpo").AsString(), M.Obs);
    }
}

void FechaFolha(Nota& n, const FormaMirvak& M, int p, int P) {
    Imprime(n.RDprint, M.Continuacao, n.DaNota());
    Escreve(n.RDprint, M.MarcaContinua, FolhasNota::Marca(p, P, true));
    Imprime(n.RDprint, M.Rodape, n.DaNota());
}

// The ICMS observations of the note's groups: the form's own query (the
// decree 49113 regime of the group and the customer), or the screen's.
void ObservacoesIcms(Nota& n, const FormaMirvak& M) {
    TF_Nota_Faturada& t = n.Tela;
    db::TQuery* q = t.Q_Observacao;
    if (M.ObservacaoIcmsPropria) {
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
        BlocosVantor::AbreObservacoes(n);
        if (n.Numero("total_produtos") == n.Numero("BASE_ICMS")) return;
    }
    for (q->First(); !q->Eof(); q->Next())
        ImpressaoNotaSaida::ImprimeObservacaoPartes(n, q->FieldByName("OBSERVACAO").AsString(), M.Obs);
}

// The order's body observation; a failing query leaves it out.
void ObservacaoPedido(Nota& n, const FormaMirvak& M) {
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
void SemEstado(Nota& n, const FormaMirvak& M) {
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
            const std::string o = q->FieldByName("observacao").AsString();
            for (int i = 0; i < M.PartesNotaPedido && (i == 0 || rtl::Length(o) > 73 * i); ++i)
                Escreve(rd, n.Linha + i, 2, rtl::Copy(o, 1 + 73 * i, 73));
        }
    }
    {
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
            Escreve(rd, 53, 2,
                    q->FieldByName("desc_cotacao").AsString() +
                        Mascara("###,###,##0.000", q->FieldByName("valor_cotacao").AsFloat()));
    }
    n.Linha = M.LinhaAposSemEstado;
}

// The fiscal prices above the sold price: the base of the difference (less
// the group's reduction) and its ICMS, from line H + 1 up to M.
void Pauta(Nota& n, int P) {
    TF_Nota_Faturada& t = n.Tela;
    rdprint::TRDprint& rd = n.RDprint;
    const int H = n.Linha == 52 ? 53 : 52;
    n.Linha = H;
    auto tabela = Consulta({"SELECT /*PRG#6197*/ C.tabela_pauta  ", "  FROM korva.config_korva C"});
    tabela->Open();
    const double numeroTabela = tabela->FieldByName("tabela_pauta").AsFloat();
    const int M = P <= 1 ? 56 : 55;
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
            n.Linha >= M)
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

// "Data Vencimento: " and the note's due dates, cut to 60.
void Vencimentos(Nota& n) {
    auto q = Consulta({"SELECT /*PRG#6811*/ tr.Data_Vencimento, max(ROWNUM) num                            ",
                       "  FROM KORVA_MAT.nota_saida ns,                                       ",
                       "       korva_fin.titulo_receber tr,                                   ",
                       "       korva_fin.relacionamento_titulo_receber rtr                    ",
                       " WHERE ns.CODIGO_EMPRESA               = :codigo_empresa              ",
                       "   AND ns.SEQUENCIAL_NOTA_SAIDA        = :sequencial_nota_saida       ",
                       "   AND ns.SEQUENCIAL_NOTA_SAIDA(+)     = rtr.SEQUENCIAL_NOTA_SAIDA    ",
                       "   AND tr.sequencial_titulo_receber(+) = rtr.sequencial_titulo_receber",
                       "   GROUP BY tr.Data_Vencimento                                        "});
    q->ParamByName("codigo_empresa").SetAsFloat(n.Numero("codigo_empresa"));
    q->ParamByName("sequencial_nota_saida").SetAsFloat(n.Numero("sequencial_nota_saida"));
    q->Open();
    std::string d = "Data Vencimento: ";
    if (q->IsEmpty() || q->FieldByName("num").AsFloat() <= 1) {
        if (!q->IsEmpty()) d += q->FieldByName("Data_Vencimento").AsString();
    } else {
        for (; !q->Eof(); q->Next()) d += " / " + q->FieldByName("Data_Vencimento").AsString();
    }
    n.Linha = 56;
    Escreve(n.RDprint, 56, 5, rtl::Copy(d, 1, 60));
}

// The ICMS summary under its heading (when the company's base is whole),
// the fiscal prices and, on company 6's form, the due dates.
void ComEstado(Nota& n, const FormaMirvak& M, int P) {
    TF_Nota_Faturada& t = n.Tela;
    if (t.Q_Parametros->FieldByName("PERCENTUAL_BASE").AsFloat() == 0) {
        Escreve(n.RDprint, M.CabecalhoResumo, "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota");
        n.Linha = M.CabecalhoResumo.Linha;
        db::TQuery& r = *t.Q_Resumo;
        r.Close();
        r.ParamByName("Sequencial_nota_saida").SetAsFloat(n.Numero("sequencial_nota_saida"));
        r.Open();
        static const Tabela linha = LinhaResumoIcms({2, 11, 24, 49, 66});
        for (r.First(); !r.Eof(); r.Next()) Imprime(n.RDprint, linha, Registro{&r}, ++n.Linha);
    }
    Pauta(n, P);
    if (M.Vencimentos) Vencimentos(n);
    n.Linha = 56;
}

void ImprimeNota(Nota& n, const FormaMirvak& M) {
    TF_Nota_Faturada& t = n.Tela;
    rdprint::TRDprint& rd = n.RDprint;
    t.numero_nota_inicial = n.Numero("nota_saida");
    Imprime(rd, M.Cabecalho, n.DaNota());
    // The parameters as the screen (or the previous note) left them.
    db::TQuery* par = t.Q_Parametros;
    if (M.Selo && par->Active() && !par->IsEmpty() && par->FieldByName("utiliza_selo_fiscal").AsFloat() == 1)
        Escreve(rd, 17, 10, "ESTA NF ACOMPANHA SELO FISCAL N. " + n.Texto("SELO_FISCAL"));
    auto ncm = Consulta({" SELECT " + M.Marca + " DISTINCT CF.Codigo_Classificacao Codigo_Classificacao, ",
                         "        CF.CODIGO_NCM Classificacao_Fiscal ",
                         "   FROM Korva_Fis.Classificacao_Fiscal CF, ",
                         "        KORVA_VEN.PRODUTO P, ",
                         "        KORVA_VEN.ITEM_SAIDA_PRODUTO NS ",
                         "  WHERE CF.Id_Classificacao_Fiscal          = P.Id_Classificacao_Fiscal ",
                         "    AND P.Sequencial_Produto                = NS.Sequencial_Produto ",
                         "    AND NS.SEQUENCIAL_NOTA_SAIDA            = :SEQ_NOTA "});
    ncm->ParamByName("SEQ_NOTA").SetAsFloat(n.Numero("SEQUENCIAL_NOTA_SAIDA"));
    ncm->Open();

    const FolhasNota::Passos passos{
        [&M](Nota& x, db::TQuery& q) { Linha(x, q, M); },
        [&M](Nota& x, int p, int P) { FechaFolha(x, M, p, P); },
        [&M](Nota& x) { Imprime(x.RDprint, M.Cabecalho, x.DaNota()); },
    };
    const FolhasNota::Contagem c = FolhasNota::Itens(n, BlocosVantor::AbreItens(n), M.Folhas, passos);

    std::string ncms;
    for (ncm->First(); !ncm->Eof(); ncm->Next())
        ncms += (ncms.empty() ? "" : " / ") + ncm->FieldByName("Classificacao_Fiscal").AsString();
    Escreve(rd, ++n.Linha, 2, "NCM: " + ncms);
    n.Linha = M.LinhaObservacoes;
    ObservacoesIcms(n, M);
    ObservacaoPedido(n, M);
    if (M.Cat && c.P > 1) Escreve(rd, 36, 88, kCat);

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
    if (M.MarcaUltima.Linha) n.Linha = M.MarcaUltima.Linha;
    ImprimeClassificacoes(rd, *ncm, ++n.Linha, M.ColunasClassificacoes, 8);
    Imprime(rd, M.Rodape, n.DaNota());

    const std::string serie = FolhasNota::Serie(n, M.Marca);
    FolhasNota::GravaImpressa(n, serie, M.Marca);
}

void Imprime(const FormaMirvak& M, TF_Nota_Faturada** f) {
    TF_Nota_Faturada& t = **f;
    if (M.Dialogo && !t.PrintDialog1->Execute()) return;
    ImpressaoNotaSaida::ConfiguraPagina(*t.RDprint, M.Pagina);
    ImpressaoNotaSaida::AbreImpressao(t);
    ImpressaoNotaSaida::PorNota(
        t, *t.RDprint,
        [&M](Nota& n) {
            if (M.PortaPorTipo) FolhasNota::Porta(n, M.Marca);
            n.RDprint.Abrir();
        },
        [&M](Nota& n) { ImprimeNota(n, M); });
}

}  // namespace

void ImpressaoNotaSaidaMirvak(TF_Nota_Faturada** F) {
    // The screen's current note decides for the whole selection.
    if (BlocosVantor::EmpresaNotaAtual(**F, "/*PRG#6197*/") == 6) {
        ImpressaoNotaSaidaMirvakEmpresa6(F);
        rtl::Abort();
    }
    static const FormaMirvak forma = Mirvak();
    Imprime(forma, F);
}

void ImpressaoNotaSaidaMirvakEmpresa6(TF_Nota_Faturada** F) {
    static const FormaMirvak forma = Empresa6();
    Imprime(forma, F);
}

}  // namespace U_Impressao_Nota_Saida_Mirvak
