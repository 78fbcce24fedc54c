#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Osmira.h"

#include <climits>
#include <memory>

#include "db/Query.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "printlayouts/manualinvoices/ImpressaoNotaAvulsa.h"
#include "printlayouts/outbound/U_Impressao_Nota_Saida_Osmira.h"
#include "rdprint/RDprint.h"
#include "rtl/Strings.h"

namespace U_Impressao_Nota_Avulsa_Osmira {

using namespace ImpressaoComum;
using namespace ImpressaoNotaAvulsa;

namespace {

const std::string Marca = "/*PRG# 4453*/";
const std::string M = "###,###,##0.00";

std::string Direita(double v, const char* mascara, int largura) { return U_Geral::AlinhaDireita(Mascara(mascara, v), largura); }

// With form control off a note printed for the first time takes the
// company's next number under the sequence's lock; the write-back after the
// page stores it.
double Numeracao(const Nota& n) {
    if (!U_KORVA::FormularioSemControle() || n.Dados.FieldByName("SITUACAO").AsString() == "I")
        return n.Dados.FieldByName("NOTA_SAIDA").AsFloat();
    return ProximaNota(n.Dados.FieldByName("CODIGO_EMPRESA").AsFloat(), Marca, false);
}

// The company's print parameters (KORVA_VEN.PARAMETROS), the note's
// company bound to Parametro.
std::unique_ptr<db::TQuery> Parametros(const Nota& n, const std::vector<std::string>& sql, const char* Parametro) {
    std::unique_ptr<db::TQuery> q(NovaQuery(nullptr, sql));
    q->ParamByName(Parametro).SetAsFloat(n.Dados.FieldByName("CODIGO_EMPRESA").AsFloat());
    q->Open();
    return q;
}

Tabela Cabecalho(bool xx) {
    Tabela t = {
        {7, 148, Expandido, Numero("000000")},
        {14, 5, Comp17, Campo("DESCRICAO_NATUREZA_OPERACAO", 40)},
        {14, 48, Padrao, Campo("CODIGO_NATUREZA_OPERACAO")},
        {17, 5, Padrao, Campo("NOME_CLIENTE")},
        {17, 115, Padrao, CGC("CGC_CLIENTE", "TIPO_PESSOA")},
        {17, 150, Padrao, Campo("DATA_EMISSAO")},
        {19, 5, Padrao, Campo("ENDERECO_CLIENTE")},
        {19, 85, Padrao, Campo("BAIRRO_CLIENTE")},
        {19, 128, Padrao, Campo("CEP_CLIENTE")},
        {19, 150, Padrao, Campo("DATA_SAIDA")},
        {21, 5, Padrao, Campo("CIDADE_CLIENTE")},
        {21, 70, Padrao, Campo("FONE_CLIENTE")},
        {21, 98, Padrao, Campo("UF_CLIENTE")},
        {21, 120, Padrao,
         Escolhe([](const Registro& r) {
             return r.Dados->FieldByName("TIPO_PESSOA").AsString() == "F" &&
                    r.Dados->FieldByName("ID_PROPRIEDADE_RURAL").IsNull();
         },
                 Fixo("ISENTO"), Campo("INSCRICAO_CLIENTE"))},
    };
    if (xx) t.insert(t.begin(), {8, 105, Padrao, Fixo("XX")});
    return t;
}

Tabela Item(bool ipi) {
    Tabela t = {
        {0, 5, Padrao, Completa(Campo("CODIGO_PRODUTO"), 7)},
        {0, ipi ? 70 : 77, Padrao, ValorR("PESO", "#,###,###.000", 12)},
        {0, ipi ? 86 : 92, Padrao, Campo("CODIGO_SITUACAO_TRIBUTARIA")},
        {0, ipi ? 92 : 97, Padrao, Campo("CODIGO_UNIDADE_MEDIDA", 3)},
        {0, ipi ? 95 : 105, Padrao, ValorR("QUANTIDADE", "00#.###", 7)},
        {0, ipi ? 103 : 121, Padrao, ValorR("VALOR_UNITARIO", M, 10)},
        {0, ipi ? 127 : 147, Padrao, ValorR("VALOR_TOTAL", M, 10)},
        {0, ipi ? 142 : 159, Padrao, Valor("ICMS", "##0.00")},
    };
    if (ipi) {
        t.push_back({0, 148, Padrao, Valor("IPI", "##0.00")});
        t.push_back({0, 154, Padrao, ValorAD("IPI_VALOR", "##0.00", 8)});
    }
    return t;
}

const Tabela& Asteriscos() {
    static const Tabela t = [] {
        Tabela a;
        Estrelas(a, 45, {26, 60, 90, 120, 148}, 6);
        Estrelas(a, 47, {26, 60, 90, 120, 148}, 6);
        Estrelas(a, 50, {9}, 16);
        Estrelas(a, 50, {94}, 2);
        Estrelas(a, 50, {103, 138}, 8);
        Estrelas(a, 52, {9, 79}, 16);
        Estrelas(a, 52, {122}, 3);
        Estrelas(a, 52, {138}, 9);
        Estrelas(a, 54, {20}, 3);
        Estrelas(a, 54, {34}, 5);
        Estrelas(a, 54, {130, 152}, 7);
        return a;
    }();
    return t;
}

// A note's pages: the item lines, carried over when the note holds more
// than fourteen and the page is full, and the blocks of the last page.
class Pagina {
public:
    explicit Pagina(Nota& n) : n_(n) {
        std::unique_ptr<db::TQuery> p = Parametros(
            n, {" SELECT " + Marca + " IMPRIME_TIPO_NOTA, IMPRIME_IPI_NOTA  FROM KORVA_VEN.PARAMETROS ",
                "  WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA "},
            "CODIGO_EMPRESA");
        tipo_ = p->IsEmpty() ? 0 : p->FieldByName("IMPRIME_TIPO_NOTA").AsFloat();
        ipi_ = !p->IsEmpty() && p->FieldByName("IMPRIME_IPI_NOTA").AsFloat() == 1;
        cabecalho_ = Cabecalho(tipo_ == 1 || tipo_ == 3);
    }

    void Imprime() {
        ImpressaoComum::Imprime(n_.RDprint, cabecalho_, n_.DaNota());
        Itens();
        Corpo();
        Totais();
        Frete();
        Fim();
        n_.Linha = 0;
        n_.Corpo = 0;
    }

private:
    void Itens() {
        std::unique_ptr<db::TQuery> itens = n_.Consulta(
            {" SELECT " + Marca, "    TO_CHAR(CODIGO_PRODUTO, '9999999') CODIGO_PRODUTO, ", "    DESCRICAO,",
             "    DECODE(CODIGO_UNIDADE_MEDIDA,'0',0,QUANTIDADE) QUANTIDADE,", "    PESO,",
             "    (CASE WHEN (CODIGO_UNIDADE_MEDIDA <> '0') THEN VALOR_UNITARIO ELSE 0 END) VALOR_UNITARIO,",
             "    VALOR_TOTAL,", "    INSS,", "    IRRF,", "    IPI,", "    ICMS,", "    CODIGO_SITUACAO_TRIBUTARIA,",
             "    CODIGO_UNIDADE_MEDIDA,", "    IPI_VALOR", " FROM KORVA_MAT.ITEM_NOTA_SERVICO",
             "WHERE SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA", "ORDER BY SEQUENCIAL_ITEM_NOTA_SERVICO"},
            "SEQ_NOTA");
        db::TQuery& q = *itens;
        for (q.First(); !q.Eof(); q.Next()) ++linhas_;
        const Tabela item = Item(ipi_);
        n_.Linha = 28;
        for (q.First(); !q.Eof(); q.Next()) {
            ++pagina_;
            ImpressaoComum::Imprime(n_.RDprint, item, Registro{&q, n_.Numero}, n_.Linha);
            subtotal_ += q.FieldByName("VALOR_TOTAL").AsFloat();
            const std::string d = U_KORVA::JuntaLinhas(U_Geral::TrocaCaracteresEspeciais(q.FieldByName("DESCRICAO").AsString()));
            n_.Escreve(n_.Linha, 15, rtl::Copy(d, 1, 53));
            for (int k = 1; k < 4 && rtl::Length(d) > 53 * k; ++k) {
                ++pagina_;
                ++linhas_;
                Transporte();
                n_.Escreve(n_.Linha, 15, rtl::Copy(d, 53 * k + 1, 53));
            }
            Transporte();
        }
    }

    // The cursor one line on, a full page of a note of more than fourteen
    // lines carried over first; "DE TRANSPORTE" waits for a sum above 0.
    void Transporte() {
        if (pagina_ >= 14 - deslocamento_ && linhas_ > 14) {
            transporta_ = true;
            ++n_.Linha;
            n_.Escreve(n_.Linha, 28, "A TRANSPORTAR....    " + Mascara("##,###,##0.00", subtotal_));
            // The page breaks even past the pages the count foresaw: items
            // must never print over the closing blocks.
            ImpressaoComum::Imprime(n_.RDprint, Asteriscos(), n_.DaNota());
            n_.Escreve(68, 107, Mascara("000000", n_.Numero), Expandido);
            n_.RDprint.Novapagina();
            ImpressaoComum::Imprime(n_.RDprint, cabecalho_, n_.DaNota());
            n_.Linha = 26;
            pagina_ = 0;
        }
        ++n_.Linha;
        if (transporta_ && subtotal_ > 0) {
            n_.Escreve(n_.Linha, 10, "DE TRANSPORTE .....  " + Mascara(M, subtotal_));
            deslocamento_ = 1;
            transporta_ = false;
            ++n_.Linha;
        }
    }

    void Corpo() {
        const std::string t = U_KORVA::JuntaLinhas(n_.Dados.FieldByName("OBSERVACOES_CORPO").AsString());
        n_.Linha = 41;
        if (rtl::Length(t) > 120) {
            n_.Escreve(41, 9, rtl::Copy(t, 1, 150));
            n_.Escreve(42, 9, rtl::Copy(t, 151, 300));
        } else {
            n_.Escreve(41, 9, t);
        }
    }

    void Totais() {
        const db::TQuery& d = n_.Dados;
        auto v = [&d](const char* c) { return Mascara(M, d.FieldByName(c).AsFloat()); };
        // With substitution the form states the own ICMS as 0,00, except for
        // the soap line of business.
        const bool zera = d.FieldByName("BASE_ICMS_SUBSTITUICAO").AsFloat() > 0 &&
                          U_KORVA::RetornaRamoAtividade(d.FieldByName("CODIGO_EMPRESA").AsFloat()) != "SOAP";
        const int st = ipi_ ? 116 : 120;
        n_.Escreve(45, 26, zera ? "0,00" : v("BASE_ICMS"));
        n_.Escreve(45, 60, zera ? "0,00" : v("IMPOSTO_ICMS"));
        n_.Escreve(45, 85, v("BASE_ICMS_SUBSTITUICAO"));
        n_.Escreve(45, st, v("IMPOSTO_ICMS_SUBSTITUICAO"));
        n_.Escreve(45, 148, v("TOTAL_PRODUTOS"));
        n_.Escreve(47, 26, v("FRETE"));
        n_.Escreve(47, 60, "0,00");
        n_.Escreve(47, 85, v("DESPESAS_ACESSORIAS"));
        n_.Escreve(47, st, v("VALOR_TOTAL_IPI"));
        n_.Escreve(47, 148, v("VALOR_TOTAL"));
        static const Tabela carro = {
            {50, 9, Padrao, Campo("RAZAO_SOCIAL_TRANSPORTADORA")},
            {50, 94, Padrao, Campo("TIPO_FRETE")},
            {50, 103, Comp12, Campo("PLACA_VEICULO")},
            {50, 138, Padrao, Campo("CGC_TRANSPORTADORA")},
            {52, 9, Padrao, Campo("ENDERECO_TRANSPORTADORA")},
            {52, 79, Padrao, Campo("CIDADE_TRANSPORTADORA")},
            {52, 122, Padrao, Campo("UF_TRANSPORTADORA")},
            {52, 138, Padrao, Campo("INSCRICAO_ESTADUAL_TRANSP")},
            {54, 20, Padrao, Campo("QUANTIDADE_VOLUMES")},
            {54, 34, Padrao, Campo("ESPECIE_VOLUMES")},
            {54, 130, Padrao, Valor("PESO_BRUTO", "###.000")},
            {54, 152, Padrao, Valor("PESO_LIQUIDO", "###.000")},
        };
        ImpressaoComum::Imprime(n_.RDprint, carro, n_.DaNota());
    }

    // The freight service when the company's parameters ask for it, else
    // the ICMS rows of the note.
    void Frete() {
        std::unique_ptr<db::TQuery> p = Parametros(
            n_, {" select " + Marca + " percentual_base, imprime_frete_nota from korva_ven.parametros ",
                 "  where codigo_empresa = :codigo_empresa "},
            "codigo_empresa");
        const double base = p->IsEmpty() ? 0 : p->FieldByName("percentual_base").AsFloat();
        if (base > 0 && p->FieldByName("imprime_frete_nota").AsFloat() == 1) {
            const double frete = n_.Dados.FieldByName("FRETE").AsFloat();
            const double bc = frete * base / 100;
            n_.Escreve(57, 10, "SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)");
            n_.Escreve(58, 10, "VALOR DA PRESTACAO R$        " + Direita(frete, "#,###,##0.00", 12));
            n_.Escreve(59, 10, "BASE DE CALCULO    R$        " + Direita(bc, "#,###,##0.00", 12));
            n_.Escreve(60, 10, "ICMS A SER RETIDO  R$        " +
                                   Direita(n_.Dados.FieldByName("ALIQUOTA_FRETE").AsFloat() * bc / 100, "#,###,##0.00", 12));
            n_.Escreve(61, 10, U_Impressao_Nota_Saida_Osmira::Responsavel);
            return;
        }
        n_.Escreve(57, 10, "Nat. Op. Base Calculo dos PRODUTOS   Valor do ICMS PRODUTOS  Aliquota");
        std::unique_ptr<db::TQuery> q = n_.Consulta({"SELECT " + Marca + " DISTINCT TRUNC(CODIGO_NATUREZA_OPERACAO) CODIGO_NATUREZA_OPERACAO, ",
                                                     "       BASE_CALCULO,", "       ALIQUOTA,", "       IMPOSTO_DEBITADO,",
                                                     "       SUBSTR(OBSERVACOES,1,20) OBSERVACAO",
                                                     "  FROM KORVA_FIS.TRIBUTACAO_SAIDA",
                                                     " WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA",
                                                     "   AND CODIGO_TIPO_IMPOSTO = 1", "   AND CODIGO_TIPO_TRIBUTACAO = 1"},
                                                    "SEQUENCIAL_NOTA_SAIDA");
        for (int l = 58; !q->Eof(); q->Next(), ++l) {
            n_.Escreve(l, 10, U_Geral::AlinhaDireita(q->FieldByName("CODIGO_NATUREZA_OPERACAO").AsString(), 7));
            n_.Escreve(l, 19, Direita(q->FieldByName("BASE_CALCULO").AsFloat(), "#,###,##0.00", 12));
            n_.Escreve(l, 32, U_Geral::AlinhaEsquerda(q->FieldByName("OBSERVACAO").AsString(), 22));
            n_.Escreve(l, 57, Direita(q->FieldByName("IMPOSTO_DEBITADO").AsFloat(), "#,###,##0.00", 12));
            n_.Escreve(l, 74, Mascara("##0.00", q->FieldByName("ALIQUOTA").AsFloat()));
        }
    }

    // From line 61: the additional observation in pieces of 80, company 6's
    // ICMS base, the request for the stub, the number and company 60's order.
    void Fim() {
        n_.Linha = 61;
        const db::TField& a = n_.Dados.FieldByName("OBSERVACOES_ADICIONAIS");
        if (!a.IsNull()) {
            const std::string t = U_KORVA::JuntaLinhas(a.AsString());
            n_.Escreve(n_.Linha, 1, rtl::Copy(t, 1, 80));
            for (int k = 1; k < 4 && rtl::Length(t) > 80 * k; ++k) n_.Escreve(++n_.Linha, 1, rtl::Copy(t, 80 * k + 1, 80));
        }
        std::unique_ptr<db::TQuery> b = n_.Consulta(
            {"SELECT *", "  FROM(SELECT SUM(base_calculo) base_calculo,", "              SUM(t.imposto_debitado) imposto_debitado",
             "         FROM korva_mat.nota_saida n,", "              korva_fis.tributacao_saida t",
             "        WHERE n.sequencial_nota_saida = t.sequencial_nota_saida", "          AND t.codigo_tipo_imposto   = 1",
             "          AND n.codigo_empresa        = 6", "          AND n.sequencial_nota_saida = :sequencial_nota_saida",
             ")WHERE imposto_debitado > 0"},
            "sequencial_nota_saida");
        if (!b->Eof())
            n_.Escreve(++n_.Linha, 10, "BASE ICMS(R$ " + Mascara("##,###,##0.00", b->FieldByName("base_calculo").AsFloat()) + ")");
        n_.Escreve(++n_.Linha, 10, "FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO.");
        n_.Escreve(68, 107, Mascara("000000", n_.Numero), Expandido);
        if (n_.Dados.FieldByName("CODIGO_EMPRESA").AsFloat() == 60)
            n_.Escreve(69, 115, "Pedido No. - " + n_.Dados.FieldByName("SEQUENCIAL_PEDIDO").AsString());
    }

    Nota& n_;
    double tipo_ = 0;
    bool ipi_ = false;
    Tabela cabecalho_;
    int pagina_ = 0, linhas_ = 0, deslocamento_ = 0;
    double subtotal_ = 0;
    bool transporta_ = false;
};

Layout Monta() {
    Layout L;
    L.Marca = Marca;
    L.Notas.HoraSaida = false;
    L.Notas.Empresa = false;
    L.Notas.ICMSST = Substituicao::Imposto;
    L.Notas.NomeInscricao = "INSCRICAO_CLIENTE";
    L.Notas.EntidadeDoCliente = true;
    L.Notas.ColunasNota = {"       NOTA_SAIDA.aliquota_frete, ", "       NOTA_SAIDA.ID_PROPRIEDADE_RURAL, "};
    L.Numeracao = &Numeracao;
    L.MarcasGravacao = {.Inicio = false, .Nota = true};
    L.Dialogo = true;
    L.QuandoNotas = AberturaNotas::AposAbrir;
    L.Previa = true;
    L.Setup = false;
    L.Geometria = false;
    L.Itens = [](Nota& n) { Pagina(n).Imprime(); };
    L.AbreItens = false;
    L.PartesCorpo = 0;
    L.PartesIcms = 0;
    L.Limite = INT_MAX;  // the form carries its items over: no limit
    return L;
}

}  // namespace

void ImpressaoNotaAvulsaOsmira(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint) {
    static const Layout L = Monta();
    ImpressaoNotaAvulsa::Imprime(L, AOwner, RDprint);
}

}  // namespace U_Impressao_Nota_Avulsa_Osmira
