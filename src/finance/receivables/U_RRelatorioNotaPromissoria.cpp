// The promissory note: custom paper, one note a title with the lines in
// words filled with asterisks so that nothing can be written after them,
// and the linked titles below.
#include "finance/receivables/U_RRelatorioNotaPromissoria.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "db/Fields.h"
#include "db/Query.h"
#include "finance/receivables/detail/Detalhe.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "misc/Extenso.h"
#include "report/Render.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"

using vcl::Make;
namespace rd = receivables_detail;

TF_RRelatorioNotaPromissoria* F_RRelatorioNotaPromissoria = nullptr;

namespace {

rpt::TQRLabel* Rotulo(TF_RRelatorioNotaPromissoria* r, rpt::TBand* b, double left, double top, double width,
                      const char* texto, bool negrito = false, int tamanho = 8) {
    auto* l = rpt::NovoElemento<rpt::TQRLabel>(r, b, left, top, width, tamanho, negrito);
    l->SetCaption(texto);
    return l;
}

rpt::TQRDBText* Campo(TF_RRelatorioNotaPromissoria* r, rpt::TBand* b, double left, double top, double width,
                      const char* campo, vcl::TAlignment alinha = vcl::taLeftJustify, bool negrito = false,
                      int tamanho = 8, const char* formato = "") {
    auto* c = rpt::NovoElemento<rpt::TQRDBText>(r, b, left, top, width, tamanho, negrito);
    c->Data.DataField = campo;
    c->Data.DisplayFormat = formato;
    c->Alignment = alinha;
    return c;
}

// Whether the text fits on one line of the label.
bool CabeNaLinha(const std::string& texto, const rpt::TQRLabel& linha) {
    const double uma = rpt::MeasureTextHeight("Xg", linha.Font, linha.Width, true);
    return rpt::MeasureTextHeight(texto, linha.Font, linha.Width, true) <= uma + 0.5;
}

// A shape of the kind on the band.
rpt::TQRShape* Forma(TF_RRelatorioNotaPromissoria* r, rpt::TBand* b, double left, double top, double width,
                     double height, rpt::TShapeType tipo) {
    auto* s = new rpt::TQRShape(r);
    s->SetBand(b);
    s->Left = left;
    s->Top = top;
    s->Width = width;
    s->Height = height;
    s->Shape = tipo;
    return s;
}

// The text followed by as many " *" as the label still holds. A pair is
// wider than a unit, so the label's width bounds the count (and stops it
// on a label without width, where everything measures as fitting).
std::string Preenche(std::string texto, const rpt::TQRLabel& linha) {
    for (int i = 0; i < linha.Width && CabeNaLinha(texto + " *", linha); ++i) texto += " *";
    return texto;
}

}  // namespace

std::pair<std::string, std::string> LinhasComAsteriscos(const std::string& texto, const rpt::TQRLabel& primeira,
                                                        const rpt::TQRLabel& segunda) {
    std::vector<std::string> palavras;
    for (size_t i = 0; i < texto.size();) {
        const size_t fim = texto.find(' ', i);
        const std::string p = texto.substr(i, fim == std::string::npos ? std::string::npos : fim - i);
        if (!p.empty()) palavras.push_back(p);
        if (fim == std::string::npos) break;
        i = fim + 1;
    }
    // Both lines take their words at the first line's width; each is then
    // filled up to the edge of its own label, which may be wider.
    std::string linhas[2];
    size_t k = 0;
    for (std::string& l : linhas) {
        for (; k < palavras.size(); ++k) {
            const std::string mais = l.empty() ? palavras[k] : l + " " + palavras[k];
            if (!l.empty() && !CabeNaLinha(mais, primeira)) break;
            l = mais;
        }
    }
    return {Preenche(linhas[0], primeira), Preenche(linhas[1], segunda)};
}

TF_RRelatorioNotaPromissoria::TF_RRelatorioNotaPromissoria(rtl::TComponent* AOwner) : TF_Relatorio_Default(AOwner) {
    SetName("F_RRelatorioNotaPromissoria");
    ClearOnFree(F_RRelatorioNotaPromissoria);
    Title = "NOTA PROMISSÓRIA";
    Page.PaperWidth = rpt::MmToUnits(210.08);
    Page.PaperHeight = rpt::MmToUnits(137.58);
    Page.SetMargins(rpt::MmToUnits(10));
    QRBand2->Enabled = false;
    QRBand3->Enabled = false;

    Q_Relatorio = rd::NovaConsulta(
        this, "Q_Relatorio",
        {"select t.sequencial_titulo_receber,", "       to_char(t.data_vencimento, 'DD') dia_vencimento,",
         "       RTRIM(TO_CHAR(t.data_vencimento,'Month','NLS_DATE_LANGUAGE=PORTUGUESE')) mes_vencimento,",
         "       to_char(t.data_vencimento, 'YYYY') ano_vencimento,", "       t.numero_titulo, t.valor,",
         "       e.razao_social razao_social_empresa, e.cgc cgc_empresa, e.cidade || '/' || e.uf cidade_uf,",
         "       c.razao_social razao_social_cliente, c.cgc cgc_cliente,", "       'RG: ' || c.inscricao_estadual rg_cliente,",
         "       c.endereco || ' ' || c.numero || ' - ' || c.bairro || ' - ' || c.cidade || '/' || c.uf endereco_cliente,",
         "       e.cidade || '/' || e.uf || ', ' || to_char(t.data_emissao, 'DD/MM/YYYY') data_emissao",
         "  from korva_fin.titulo_receber t, korva_fin.cliente c, korva_fis.empresa e",
         " where c.codigo_cliente = t.codigo_cliente", "   and e.codigo_empresa = t.codigo_empresa",
         "   and t.sequencial_titulo_receber IN (SELECT numero FROM korva.clausula_in WHERE chave = 0)"});
    Q_Titulos = rd::NovaConsulta(this, "Q_Titulos",
                                 {"select t.numero_titulo, t.valor, r.valor_liquido",
                                  "  from korva_fin.titulo_receber t, korva_fin.recebimento_titulo r,",
                                  "       korva_fin.link_recebimento_nota lr",
                                  "where lr.sequencial_titulo_receber = :sequencial_titulo_receber",
                                  "AND r.id_recebimento_titulo = lr.id_recebimento_titulo",
                                  "AND t.sequencial_titulo_receber = r.sequencial_titulo_receber"});
    SetDataSet(Q_Relatorio);
    Extenso1 = Make<misc::TExtenso>(this, "Extenso1").Get();
    Extenso2 = Make<misc::TExtenso>(this, "Extenso2").Get();
    Extenso2->MoedaSingular = Extenso2->MoedaPlural = Extenso2->CentavoSingular = Extenso2->CentavoPlural = " ";

    auto* b = DetailBand1 = new rpt::TQRBand(this, this);
    b->SetName("DetailBand1");
    b->Height = 299;
    Forma(this, b, 0, 0, 718, 299, rpt::stRectangle);
    Rotulo(this, b, 404, 12, 70, "Vencimento");
    Campo(this, b, 477, 12, 22, "DIA_VENCIMENTO", vcl::taCenter);
    Rotulo(this, b, 502, 12, 15, "de");
    Campo(this, b, 523, 12, 126, "MES_VENCIMENTO", vcl::taCenter);
    Rotulo(this, b, 650, 12, 15, "de");
    Campo(this, b, 668, 12, 37, "ANO_VENCIMENTO", vcl::taRightJustify);
    // "Nº" in its bold, larger font is wider than its box: the box widens to
    // hold it and the number moves beside it only when it has to.
    auto* numero = Rotulo(this, b, 14, 45, 17, "Nº", true, 11);
    numero->Width = std::max(numero->Width, std::ceil(rpt::MeasureTextWidth("Nº", numero->Font)));
    const double aposNumero = std::max(35.0, numero->Left + numero->Width);
    Campo(this, b, aposNumero, 45, 35 + 133 - aposNumero, "NUMERO_TITULO", vcl::taLeftJustify, true, 11);
    Campo(this, b, 568, 45, 137, "VALOR", vcl::taRightJustify, true, 11, "R$,0.00");
    Rotulo(this, b, 14, 75, 36, "Ao (s)");
    QRLabelData1 = Rotulo(this, b, 54, 75, 649, "");
    QRLabelData2 = Rotulo(this, b, 14, 96, 380, "");
    for (rpt::TQRLabel* l : {QRLabelData1, QRLabelData2}) {
        Forma(this, b, l->Left, l->Top + 15, l->Width, 1, rpt::stHorLine)->PenStyle = rpt::psDot;
    }
    auto* via = Rotulo(this, b, 400, 97, 305, "pagarei por esta única via de NOTA PROMISSÓRIA");
    via->Alignment = vcl::taRightJustify;
    Rotulo(this, b, 14, 117, 15, "ao");
    Campo(this, b, 34, 117, 369, "RAZAO_SOCIAL_EMPRESA");
    Rotulo(this, b, 414, 117, 64, "CPF/CNPJ");
    Campo(this, b, 488, 117, 201, "CGC_EMPRESA");
    Rotulo(this, b, 14, 144, 170, "ou à sua ordem, a quantia de");
    QRLabelValor1 = Rotulo(this, b, 192, 144, 513, "");
    QRLabelValor1->Transparent = false;
    QRLabelValor1->Color = vcl::clSilver;
    QRLabelValor2 = Rotulo(this, b, 14, 165, 691, "");
    Rotulo(this, b, 14, 189, 254, "em moeda corrente deste país, pagável em ");
    Campo(this, b, 275, 189, 427, "CIDADE_UF");
    Rotulo(this, b, 14, 225, 57, "Emitente:");
    Campo(this, b, 74, 225, 341, "RAZAO_SOCIAL_CLIENTE");
    Campo(this, b, 435, 223, 266, "DATA_EMISSAO", vcl::taCenter);
    Forma(this, b, 436, 263, 265, 1, rpt::stHorLine);
    Rotulo(this, b, 14, 244, 68, "CPF/CNPJ:");
    Campo(this, b, 88, 244, 155, "CGC_CLIENTE");
    Campo(this, b, 248, 244, 168, "RG_CLIENTE");
    Rotulo(this, b, 14, 265, 60, "Endereço:");
    Campo(this, b, 77, 265, 339, "ENDERECO_CLIENTE");
    b->BeforePrint = rtl::Bind(this, &TF_RRelatorioNotaPromissoria::DetailBand1BeforePrint);

    // The linked titles: the column titles, one line a title, a closing rule.
    auto* s = QRSubDetail1 = new rpt::TQRSubDetail(this, this);
    s->SetName("QRSubDetail1");
    s->Master = b;
    s->Height = 40;
    QRLabelReferente = Rotulo(this, s, 0, 18, 250, "Nota Promissória referente ao(s) Título(s) :");
    Rotulo(this, s, 260, 2, 150, "Número Título", true);
    Rotulo(this, s, 420, 2, 140, "Valor Título", true)->Alignment = vcl::taRightJustify;
    Rotulo(this, s, 570, 2, 140, "Valor Liquidado", true)->Alignment = vcl::taRightJustify;
    auto memo = [&](double left, double width, vcl::TAlignment a) {
        auto* m = rpt::NovoElemento<rpt::TQRMemo>(this, s, left, 18, width);
        m->Alignment = a;
        return m;
    };
    QRMemoNumero = memo(260, 150, vcl::taLeftJustify);
    QRMemoValor = memo(420, 140, vcl::taRightJustify);
    QRMemoLiquidado = memo(570, 140, vcl::taRightJustify);
    Forma(this, s, 0, 38, 718, 1, rpt::stHorLine)->StretchWithParent = true;  // under the last title
}

void TF_RRelatorioNotaPromissoria::DetailBand1BeforePrint(rtl::TObject*) {
    db::TQuery& r = *Q_Relatorio;
    rd::Reabre(*Q_Titulos, {{"sequencial_titulo_receber", r.FieldByName("SEQUENCIAL_TITULO_RECEBER").Value()}});
    for (rpt::TQRLabel* l : {QRLabelData1, QRLabelData2}) l->SetCaption("");
    Extenso2->SetValue(rtl::StrToIntDef(r.FieldByName("DIA_VENCIMENTO").AsString(), 0));
    const std::string dia = Extenso2->Text();
    Extenso2->SetValue(rtl::StrToIntDef(r.FieldByName("ANO_VENCIMENTO").AsString(), 0));
    const std::string data = dia + "dia(s) do mês de " + r.FieldByName("MES_VENCIMENTO").AsString() + " do ano de " +
                             Extenso2->Text();
    auto [data1, data2] = LinhasComAsteriscos(data, *QRLabelData1, *QRLabelData2);
    QRLabelData1->SetCaption(data1);
    QRLabelData2->SetCaption(data2);
    Extenso1->SetValue(rd::Numero(r.FieldByName("VALOR")));
    auto [valor1, valor2] = LinhasComAsteriscos(Extenso1->Text(), *QRLabelValor1, *QRLabelValor2);
    QRLabelValor1->SetCaption(valor1);
    QRLabelValor2->SetCaption(valor2);
    // The linked titles, the label on the first only; none: no rows.
    for (rpt::TQRMemo* m : {QRMemoNumero, QRMemoValor, QRMemoLiquidado}) m->Lines.Clear();
    db::TQuery& t = *Q_Titulos;
    for (t.First(); !t.Eof(); t.Next()) {
        QRMemoNumero->Lines.Add(t.FieldByName("NUMERO_TITULO").AsString());
        QRMemoValor->Lines.Add(rtl::FormatFloat(",0.00", rd::Numero(t.FieldByName("VALOR"))));
        QRMemoLiquidado->Lines.Add(rtl::FormatFloat(",0.00", rd::Numero(t.FieldByName("VALOR_LIQUIDO"))));
    }
    QRSubDetail1->Enabled = !t.IsEmpty();
}

void TF_RRelatorioNotaPromissoria::Reabre() {
    Q_Relatorio->Close();
    Q_Relatorio->Open();
    Reset();
}

namespace U_RRelatorioNotaPromissoria {

void Visualiza(const std::vector<double>& Titulos) {
    U_KORVA::LimpaClausulaIn(0);
    for (double t : Titulos) U_KORVA::InsereClausulaIn(0, rtl::Variant(t));
    auto* r = new TF_RRelatorioNotaPromissoria(nullptr);
    F_RRelatorioNotaPromissoria = r;
    try {
        r->Reabre();
        r->Preview();
    } catch (...) {
        r->Free();
        throw;
    }
    r->Free();
}

}  // namespace U_RRelatorioNotaPromissoria
