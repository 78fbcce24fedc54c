#include "printlayouts/outbound/U_Impressao_Nota_Saida_Osmira.h"

#include <algorithm>
#include <memory>

#include "billing/U_nota_faturada.h"
#include "db/Query.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "printlayouts/outbound/BlocosNemtra.h"
#include "printlayouts/outbound/BlocosVantor.h"
#include "rdprint/RDprint.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"

namespace U_Impressao_Nota_Saida_Osmira {

using namespace ImpressaoComum;
using BlocosNemtra::Nota;
using BlocosNemtra::ValorDe;

namespace {

constexpr const char* kMascara = "###,###,##0.00";

// The stub's number, and the last line the form prints on (company 60's
// order below it).
constexpr int kLinhaRodape = 68;
constexpr int kUltimaLinha = 69;

// The form prints on the page the screen's component stands at. A page that
// ends above the stub is not this form's (the number would go over onto the
// next sheet): the Osmira sheet then, 72 lines of 170 columns at six lines
// per inch and 20 characters per inch, as the firm's return form prints on
// it; port and print manager stay as they are.
void PaginaDaForma(rdprint::TRDprint& rd) {
    if (rd.TamanhoQteLinhas >= kUltimaLinha) return;
    ImpressaoNotaSaida::ConfiguraTamanho(rd, 72, 170, rdprint::S20cpp);
    rd.TamanhoQteLPP = rdprint::Seis;
}

void Imp(Nota& n, int l, int c, const std::string& t) {
    if (!t.empty()) n.RDprint.Imp(l, c, t, vcl::clNone);
}

const Tabela& Cabecalho() {
    static const Tabela t = {
        {7, 148, Expandido, Numero("000000")},
        {14, 5, Comp17, Campo("DESCRICAO_NATUREZA_OPERACAO", 40)},
        {14, 48, {}, Campo("CODIGO_NATUREZA_OPERACAO")},
        {17, 5, {}, Campo("NOME_CLIENTE")},
        {17, 115, {}, CGC("CGC_CLIENTE", "tipo_pessoa")},
        {17, 150, {}, Campo("DATA_EMISSAO")},
        {19, 5, {}, Campo("ENDERECO_CLIENTE")},
        {19, 85, {}, Campo("BAIRRO_CLIENTE")},
        {19, 128, {}, Campo("CEP_CLIENTE")},
        {19, 150, {}, Campo("DATA_SAIDA")},
        {21, 5, {}, Campo("CIDADE_CLIENTE")},
        {21, 70, {}, Campo("FONE_CLIENTE")},
        {21, 98, {}, Campo("UF_CLIENTE")},
        {21, 120, {}, Escolhe(Igual("tipo_pessoa", "J"), Campo("INSCRICAO_ESTADUAL_CLIENTE"), Fixo("ISENTO"))},
    };
    return t;
}

// The item's NCM code right-aligned to 8 (RetRec: never cut).
Conteudo Ncm() {
    return [c = Campo("CODIGO_NCM")](const Registro& r) { return CompletaEsquerda(c(r), 8); };
}

// The item row, its columns by whether the IPI prints.
const Tabela& Produto(bool ipi) {
    static const Tabela comIpi = {
        {0, 5, {}, ValorR("CODIGO_PRODUTO", "#######", 7)},
        {0, 15, {}, Campo("DESCRICAO", 40)},
        {0, 60, {}, Ncm()},
        {0, 70, {}, ValorR("PESO_LIQUIDO", "#,###,###.000", 12)},
        {0, 86, {}, Campo("CODIGO_SITUACAO_TRIBUTARIA")},
        {0, 92, {}, Campo("CODIGO_UNIDADE_MEDIDA", 3)},
        {0, 95, {}, ValorR("QUANTIDADE", "00#.###", 7)},
        {0, 103, {}, ValorR("VALOR_UNITARIO", kMascara, 10)},
        {0, 127, {}, ValorR("TOTAL_ITEM", kMascara, 10)},
        {0, 142, {}, Valor("ALIQUOTA_ICMS", "##0.00")},
        {0, 148, {}, Valor("ALIQUOTA_IPI", "##0.00")},
        {0, 154, {}, ValorAD("VALOR_IPI", "##0.00", 8)},
    };
    static const Tabela semIpi = {
        {0, 5, {}, ValorR("CODIGO_PRODUTO", "#######", 7)},
        {0, 15, {}, Campo("DESCRICAO", 40)},
        {0, 60, {}, Ncm()},
        {0, 77, {}, ValorR("PESO_LIQUIDO", "#,###,###.000", 12)},
        {0, 92, {}, Campo("CODIGO_SITUACAO_TRIBUTARIA")},
        {0, 97, {}, Campo("CODIGO_UNIDADE_MEDIDA", 3)},
        {0, 105, {}, ValorR("QUANTIDADE", "00#.###", 7)},
        {0, 121, {}, ValorR("VALOR_UNITARIO", kMascara, 10)},
        {0, 147, {}, ValorR("TOTAL_ITEM", kMascara, 10)},
        {0, 159, {}, Valor("ALIQUOTA_ICMS", "##0.00")},
    };
    return ipi ? comIpi : semIpi;
}

const Tabela& Transportador() {
    static const Tabela t = {
        {43, 45, {}, Campo("observacoes")},
        {45, 85, {}, Valor("BASE_ICMS_SUBSTITUICAO", kMascara)},
        {45, 148, {}, Valor("total_produtos", kMascara)},
        {47, 60, {}, Fixo("0,00")},
        {47, 85, {}, Valor("despesas_acessorias", kMascara)},
        {47, 148, {}, Valor("valor_total", kMascara)},
        {50, 9, {}, Campo("razao_social_transportadora")},
        {50, 94, {}, Campo("tipo_frete")},
        {50, 103, Comp12, Campo("PLACA_VEICULO")},
        {50, 138, {}, Campo("cgc_transportadora")},
        {52, 9, {}, Campo("endereco_transportadora")},
        {52, 79, {}, Campo("cidade_transportadora")},
        {52, 124, {}, Campo("uf_transportadora")},
        {52, 138, {}, Campo("inscricao_estadual_transp")},
        {54, 20, {}, Campo("quantidade_volumes")},
        {54, 130, {}, Valor("peso_bruto", "###.000")},
    };
    return t;
}

std::string AD(double v, const char* mascara, int largura) {
    return U_Geral::AlinhaDireita(Mascara(mascara, v), largura);
}

// The number at the foot, on every page.
void NumeroRodape(Nota& n) {
    n.RDprint.ImpF(kLinhaRodape, 107, Mascara("000000", n.Tela.numero_nota_inicial), Expandido, vcl::clNone);
}

void Reabre(db::TQuery* q, std::initializer_list<std::pair<const char*, double>> parametros) {
    q->Close();
    for (const auto& [nome, valor] : parametros) q->ParamByName(nome).SetAsFloat(valor);
    q->Open();
}

// The interstate freight service, or the ICMS summary with its freight line.
int BlocoIcms(Nota& n, bool imprimeFrete, bool serosa) {
    TF_Nota_Faturada& t = n.Tela;
    const double base = ValorDe(t.Q_Parametros, "PERCENTUAL_BASE");
    const double f = n.Numero("frete");
    const double aliquota = ValorDe(t.Q_Frete, "ALIQUOTA_ICMS");
    int l = 57;
    if (base != 0) {
        // Without the freight text the closing lines still start below this
        // block: from the observations' line they would print over the
        // totals boxes of lines 43 to 54.
        if (base < 0 || !imprimeFrete) return l;
        Imp(n, 57, 10, "SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)");
        l = 58;
        Imp(n, l, 10, "VALOR DA PRESTACAO R$        " + AD(f, "#,###,##0.00", 12));
        db::TQuery* e = t.Q_PesquisaEmpresa;
        const bool interestadual = e->Active() && !e->IsEmpty() &&
                                   e->FieldByName("uf_empresa").AsString() != e->FieldByName("uf_nota").AsString();
        if (interestadual) {
            const double b = base * f / 100;
            Imp(n, ++l, 10, "BASE DE CALCULO    R$        " + AD(b, "#,###,##0.00", 12));
            Imp(n, ++l, 10, "ICMS A SER RETIDO  R$        " + AD(aliquota * b / 100, "#,###,##0.00", 12));
        }
        ++l;
        db::TQuery* nf = t.Q_Nota_Fiscal;
        const bool fob = nf->Active() && !nf->IsEmpty() && nf->FieldByName("tipo_frete").AsString() == "F";
        Imp(n, l, 10, fob ? std::string(" ") : std::string(Responsavel));
        return l;
    }
    Imp(n, 57, 10, "Nat. Op. Base Calculo dos PRODUTOS   Valor do ICMS PRODUTOS  Aliquota");
    db::TQuery* q = t.Q_Resumo;
    Reabre(q, {{"Sequencial_nota_saida", n.Numero("sequencial_nota_saida")}});
    const bool comoLido =
        (!imprimeFrete && !serosa) || (n.Numero("CALCULA_ICMS_SOBRE_FRETE") == 0 && serosa);
    for (q->First(); !q->Eof(); q->Next()) {
        ++l;
        double bc = q->FieldByName("BASE_CALCULO").AsFloat();
        double icms = q->FieldByName("IMPOSTO_DEBITADO").AsFloat();
        if (!comoLido) {
            bc -= f;
            icms = ImpressaoNotaSaida::IcmsSemFrete(icms, aliquota, f);
        }
        Imp(n, l, 10, U_Geral::AlinhaDireita(q->FieldByName("CODIGO_NATUREZA_OPERACAO").AsString(), 7));
        Imp(n, l, 19, AD(bc, "#,###,##0.00", 12));
        Imp(n, l, 32, U_Geral::AlinhaEsquerda(q->FieldByName("OBSERVACAO").AsString(), 22));
        Imp(n, l, 57, AD(icms, "#,###,##0.00", 12));
        Imp(n, l, 74, Mascara("##0.00", q->FieldByName("Aliquota").AsFloat()));
    }
    if (imprimeFrete || serosa) {
        ++l;
        Imp(n, l, 10, "Base Cálculo FRETE:");
        Imp(n, l, 30, AD(f, "##,##0.00", 9));
        Imp(n, l, 42, "Valor ICMS Frete:");
        Imp(n, l, 58, AD(ImpressaoNotaSaida::IcmsFrete(aliquota, f), "##,##0.00", 9));
        Imp(n, l, 67, " Aliq:");
        Imp(n, l, 74, Mascara("##0.00", aliquota));
    }
    return l;
}

void Nota1(Nota& n, const std::string& metodo) {
    TF_Nota_Faturada& t = n.Tela;
    rdprint::TRDprint& rd = n.RDprint;
    ImpressaoNotaSaida::Numera(n);

    // Header, on every page of the note; the parameters as the screen or
    // the previous note left them.
    const Registro nota = n.DaNota();
    const double tipoNota = ValorDe(t.Q_Parametros, "imprime_tipo_nota");
    const bool selo = ValorDe(t.Q_Parametros, "utiliza_selo_fiscal") == 1;
    const auto cabecalho = [&](Nota& m) {
        Imprime(m.RDprint, Cabecalho(), nota);
        if (tipoNota == 1 || tipoNota == 3) Imp(m, 8, 105, "XX");
        if (selo) Imp(m, 24, 9, "ESTA NF ACOMPANHA SELO FISCAL N. " + m.Texto("SELO_FISCAL"));
    };
    cabecalho(n);

    // Items, every row a product row.
    db::TQuery* itens = t.Q_Item_Nota;
    itens->Close();
    if (metodo == "METODO_C" || metodo == "METODO_F") {
        itens->SQL().Clear();
        itens->SQL().SetText(t.Q_Item_Nota_MetodoC->SQL().Text());
    }
    itens->ParamByName("sequencial_nota_saida").SetAsFloat(n.Numero("sequencial_nota_saida"));
    itens->Open();
    Imp(n, 26, 65, "NCM");
    const Tabela& produto = Produto(ValorDe(t.Q_Parametros, "IMPRIME_IPI_NOTA") == 1);
    // The form holds items on lines 28 to 40, above the observations of a
    // long note; the discount block of a note past 12 rows takes lines 37
    // to 40 at the right, so a note with one keeps its rows above it.
    const double desconto = n.Numero("DESCONTO_PROMOCIONAL");
    const BlocosNemtra::AreaItens area{28, desconto > 0 ? 37 : 40, 15, {}};
    // The products' value, of the rows that carry a product: under METODO_C
    // and METODO_F the query's own TOTAL_PRODUTOS also sums the note's
    // discount rows.
    double produtos = 0;
    const int quantos = BlocosNemtra::ItensNaArea(
        n, *itens, area,
        [&](Nota& m) {
            Imprime(m.RDprint, produto, m.DoItem(), m.Linha);
            if (!itens->FieldByName("CODIGO_PRODUTO").IsNull()) produtos += itens->FieldByName("TOTAL_ITEM").AsFloat();
        },
        [&](Nota& m) {
            cabecalho(m);
            Imp(m, 26, 65, "NCM");
        },
        [&](Nota& m) { NumeroRodape(m); });

    // The blocks below the rows keep their lines unless the last page's
    // rows reach them: then each starts below what printed before it (the
    // observation slices run across the discount block's columns).
    int ocupada = n.Linha;

    // Promotional discount, on the products' total of the item rows.
    if (desconto > 0) {
        const int l = PrimeiraLivre(BlocosNemtra::InicioObservacoes(quantos, 35, 28), ocupada);
        ocupada = l + 3;
        Imp(n, l, 121, "SUBTOTAL.........: ");
        Imp(n, l, 147, t.RetRec(Mascara(kMascara, produtos), 10));
        Imp(n, l + 1, 121, "DESCONTO (" + Mascara("##0.00", desconto) + "%) :");
        Imp(n, l + 1, 147, t.RetRec(Mascara(kMascara, desconto * produtos / 100), 10));
        Imp(n, l + 2, 147, "................. ");
        Imp(n, l + 3, 121, "VALOR TOTAL......: ");
        Imp(n, l + 3, 147, t.RetRec(Mascara(kMascara, n.Numero("valor_total")), 10));
    }

    // Observations in slices: the note's own, then the ICMS groups'.
    // They stop above what the totals box prints: the note's observations
    // on line 43 when it has them, else its amounts on line 45.
    n.Linha = PrimeiraLivre(quantos <= 12 ? 39 : 41, ocupada);
    const int limite = n.Dados.FieldByName("observacoes").AsString().empty() ? 45 : 43;
    const auto partes = [&] { return std::clamp(limite - n.Linha, 0, 3); };
    db::TQuery& obs = BlocosVantor::AbreObservacoes(n);
    if (!n.Dados.FieldByName("OBSERVACOES_CORPO").IsNull())
        n.Linha += ImprimePartes(rd, n.Linha, 9, U_KORVA::JuntaLinhas(n.Texto("OBSERVACOES_CORPO")), 150, partes());
    for (obs.First(); !obs.Eof() && partes() > 0; obs.Next())
        n.Linha += ImprimePartes(rd, n.Linha, 9, U_KORVA::JuntaLinhas(obs.FieldByName("observacao").AsString()), 139,
                                 partes());

    // The parameters of the user's company and the note's other queries.
    const double empresa = n.Numero("codigo_empresa");
    const double seq = n.Numero("sequencial_nota_saida");
    Reabre(t.Q_Parametros, {{"CODIGO_EMPRESA", U_KORVA::RetornaEmpresa().AsFloat()}});
    BlocosVantor::AbreFrete(n);
    Reabre(t.Q_PesoNota, {{"sequencial_nota_saida", n.Numero("Sequencial_nota_saida")}});
    Reabre(t.Q_PesquisaEmpresa, {{"codigo_empresa", empresa}, {"sequencial_nota_saida", seq}});
    Reabre(t.Q_Nota_Farinha, {{"sequencial_nota_saida", seq}});
    const double f = n.Numero("frete");

    // Totals, carrier and volumes.
    const bool soap = U_KORVA::RetornaRamoAtividade(empresa) == "SOAP";
    const bool ipi = ValorDe(t.Q_Parametros, "IMPRIME_IPI_NOTA") == 1;
    const bool serosa = int(n.Numero("categoria_serosa")) == 1;
    Imprime(rd, Transportador(), nota);
    if (n.Numero("BASE_ICMS_SUBSTITUICAO") > 0 && !soap) {
        Imp(n, 45, 26, "0,00");
        Imp(n, 45, 60, "0,00");
    } else {
        Imp(n, 45, 26, Mascara(kMascara, n.Numero("BASE_ICMS")));
        Imp(n, 45, 60, n.Numero("destaca_icms") == 1 ? Mascara(kMascara, n.Numero("IMPOSTO_ICMS")) : "0,00");
    }
    Imp(n, 45, ipi ? 116 : 120, Mascara(kMascara, n.Numero("IMPOSTO_ICMS_SUBSTITUICAO")));
    Imp(n, 47, ipi ? 116 : 120, Mascara(kMascara, n.Numero("VALOR_TOTAL_IPI")));
    Imp(n, 47, 26, serosa ? Mascara(kMascara, f) : "0,00");
    const std::string especie = n.Texto("especie_volumes");
    Imp(n, 54, 34, rtl::Trim(especie).empty() ? std::string("DIVERSOS") : especie);
    const double pesoNota = ValorDe(t.Q_PesoNota, "peso_liquido");
    Imp(n, 54, 152, Mascara("###.000", pesoNota > 0 ? pesoNota : n.Numero("peso_liquido")));

    const bool imprimeFrete = ValorDe(t.Q_Parametros, "imprime_frete_nota") == 1;
    int l = BlocoIcms(n, imprimeFrete, serosa);

    // The ICMS base the company's notes sum up.
    {
        std::unique_ptr<db::TQuery> q(NovaQuery(nullptr, {"SELECT *",
                                                          "  FROM(SELECT SUM(base_calculo) base_calculo,",
                                                          "              SUM(t.imposto_debitado) imposto_debitado",
                                                          "         FROM korva_mat.nota_saida n,",
                                                          "              korva_fis.tributacao_saida t",
                                                          "        WHERE n.sequencial_nota_saida = t.sequencial_nota_saida",
                                                          "          AND t.codigo_tipo_imposto   = 1",
                                                          "          AND n.codigo_empresa        = 6",
                                                          "          AND n.sequencial_nota_saida = :sequencial_nota_saida",
                                                          ")WHERE imposto_debitado > 0"}));
        q->ParamByName("sequencial_nota_saida").SetAsFloat(seq);
        q->Open();
        if (!q->IsEmpty())
            Imp(n, ++l, 10, "BASE ICMS(R$ " + Mascara("##,###,##0.00", q->FieldByName("base_calculo").AsFloat()) + ")");
    }
    if (soap) {
        Imp(n, l + 1, 10, "O DESTINATARIO DEVERA, COM RELACAO AS OPERACOES C/ MERCADORIAS RECEBIDAS");
        Imp(n, l + 2, 10, "COM IMPOSTO RETIDO, ESCRITURAR O DOCUMENTO FISCAL NOS TERMOS DO ARTIGO 278");
        Imp(n, l + 3, 10, "DO RICMS.");
        l += 3;
    }
    Imp(n, ++l, 10, "FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO.");
    ++l;
    Imp(n, l, 10, "Pedido No. - " + n.Texto("Numero_Pedido"));
    Imp(n, l, 33, " - " + n.Texto("sequencial_regiao_venda"));
    Imp(n, l, 38, " - " + n.Texto("data_pedido"));
    if (n.Numero("Codigo_Empresa") == 60) Imp(n, kUltimaLinha, 115, "Pedido No. - " + n.Texto("Numero_Pedido"));
    NumeroRodape(n);

    // Every note placed is recorded under its number (the block commits).
    ImpressaoNotaSaida::GravaSempre(n, ImpressaoNotaSaida::Gravacao::NotaC);
}

}  // namespace

void ImpressaoNotaSaidaOsmira(TF_Nota_Faturada** F_Nota_Faturada) {
    TF_Nota_Faturada& t = **F_Nota_Faturada;
    const rtl::Variant v = U_KORVA::RetornaConfiguracao("calculo_faturamento");
    const std::string metodo = v.IsNullOrEmpty() ? std::string() : v.AsString();
    if (!t.PrintDialog1->Execute()) return;
    PaginaDaForma(*t.RDprint);
    ImpressaoNotaSaida::UmJob(t, *t.RDprint, false, [&](Nota& n) { Nota1(n, metodo); });
}

}  // namespace U_Impressao_Nota_Saida_Osmira
