/*
 * Lays out and fills the report of one invoice: a block of header values followed by a line for
 * each material. The constructor builds the bands, captions and queries but reads no invoice data.
 * That happens in the BeforePrint handler, which opens the item query for the caller's current
 * record and fills the captions. The destination company is not part of that record, so
 * SetEmpresaDestino has to supply it before the report runs.
 */
#include "inbound/print/U_Relatorio_Nota_Entrada_Unica.h"

#include "db/DataSet.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "inbound/print/Comum.h"
#include "report/Pipeline.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"

namespace ip = inbound_print;
using inbound_print::Rotulo;

TF_Relatorio_Nota_Entrada_Unica* F_Relatorio_Nota_Entrada_Unica = nullptr;

namespace {

// Groups thousands and keeps two decimals: with Brazilian separators 1234.5 prints as 1.234,50.
constexpr const char* kValor = "###,##0.00";

// An amount as the report prints it: its NUMBER's decimal digits, rounded to
// the cent (FormatFloat reads the value back to its 15 significant digits);
// a total not yet computed prints 0,00.
std::string Valor(const db::TField& f) { return rtl::FormatFloat(kValor, f.AsFloat()); }

}  // namespace

TF_Relatorio_Nota_Entrada_Unica::TF_Relatorio_Nota_Entrada_Unica(rtl::TComponent* AOwner, db::TDataSet* Nota_)
    : TF_Relatorio_Default(AOwner), Nota(Nota_) {
    SetName("F_Relatorio_Nota_Entrada_Unica");
    ClearOnFree(F_Relatorio_Nota_Entrada_Unica);
    Title = "Nota de Entrada";
    QRLabel1->SetCaption("Nota de Entrada");

    // DUAL has exactly one row, so the header band prints once; the invoice's values come from
    // Nota, not from this query.
    Query1 = ip::Consulta(this, "Query1", {"SELECT 1 FROM DUAL"});
    // The inner joins drop an item whose material or warehouse isn't registered; ALMOXARIFADO is
    // joined for that alone, as no column of it is selected. N supplies the company for which the
    // average cost is computed as of the moment of printing. The order is that of the item keys.
    Q_Item_Entrada = ip::Consulta(
        this, "Q_Item_Entrada",
        {"SELECT /*PRG #1922*/ I.CODIGO_MATERIAL, MATERIAL.NOME NOME_MATERIAL, I.CODIGO_ALMOXARIFADO,",
         "       I.QUANTIDADE_UND, I.UNIDADE_ENTRADA, I.VALOR_TOTAL,",
         "       KORVA_MAT.CUSTO_MEDIO(MATERIAL.CODIGO_MATERIAL, SYSDATE, N.CODIGO_EMPRESA) CUSTO_MEDIO",
         "  FROM KORVA_MAT.NOTA_ENTRADA N, KORVA_MAT.ITEM_ENTRADA I, KORVA_MAT.MATERIAL MATERIAL,",
         "       KORVA_MAT.ALMOXARIFADO ALMOXARIFADO",
         " WHERE I.CODIGO_ALMOXARIFADO > 0", "   AND I.CODIGO_MATERIAL > 0", "   AND I.SEQUENCIAL_NOTA_ENTRADA > 0",
         "   AND MATERIAL.CODIGO_MATERIAL = I.CODIGO_MATERIAL",
         "   AND ALMOXARIFADO.CODIGO_ALMOXARIFADO = I.CODIGO_ALMOXARIFADO",
         "   AND N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA",
         "   AND I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA", " ORDER BY I.SEQUENCIAL_ITEM_ENTRADA"});
    SetDataSet(Query1);
    PipelineItens = vcl::Make<rpt::TDBPipeline>(this, "PipelineItens").Get();
    PipelineItens->SetDataSet(Q_Item_Entrada);

    auto* d = DetailBand1 = new rpt::TQRBand(this, this);
    d->SetName("DetailBand1");
    d->Height = 150;
    const double coluna = 130;
    // Titles and targets pair up by position, so both arrays must keep the same order and the same
    // seven entries as the loop.
    const char* titulos[] = {"Número", "Empresa Origem", "Empresa Destino", "Entrada", "Emissão", "Total dos Itens",
                             "Total da Nota"};
    // Addresses of the members, so the loop can store each new label in its field; BeforePrint
    // later writes the captions through those fields.
    rpt::TQRLabel** valores[] = {&NotaEntradaID, &EmpresaOrigemID, &EmpresaDestinoID, &DataEntrada,
                                 &DataEmissao,   &TotalItens,      &TotalGeral};
    // The totals start in the column of the values above them.
    for (int i = 0; i < 7; ++i) {
        Rotulo(this, d, 0, 4 + 16 * i, 120, titulos[i]);
        *valores[i] = Rotulo(this, d, coluna, 4 + 16 * i, 120, "", false);
    }
    // The last header line starts at 4 + 16 * 6 = 100. This title at 122 and the column heads at
    // 136 fit below it within the band's 150.
    Rotulo(this, d, 0, 122, 718, "M A T E R I A I S", true, vcl::taCenter);
    struct Coluna {
        const char* titulo;
        const char* campo;
        const char* mascara;
        double left, width;
        vcl::TAlignment alinha;
    };
    // One entry gives both the head in the header band and the field in the item band, which keeps
    // them aligned. The last column ends at 618 + 100 = 718, the width of the title above. A mask
    // of zeros pads a short code, so material 42 prints as 00042, and doesn't cut a longer one.
    const Coluna colunas[] = {
        {"Item", "CODIGO_MATERIAL", "00000", 0, 56, vcl::taLeftJustify},
        {"Material", "NOME_MATERIAL", "", 60, 268, vcl::taLeftJustify},
        // Room for a warehouse code of seven digits.
        {"Almox.", "CODIGO_ALMOXARIFADO", "000", 332, 56, vcl::taLeftJustify},
        {"Qtde.", "QUANTIDADE_UND", kValor, 392, 80, vcl::taRightJustify},
        {"Unid.", "UNIDADE_ENTRADA", "AAAAA", 478, 40, vcl::taLeftJustify},
        {"Total", "VALOR_TOTAL", kValor, 522, 90, vcl::taRightJustify},
        {"C.Médio (R$)", "CUSTO_MEDIO", kValor, 618, 100, vcl::taRightJustify},
    };
    auto* m = Materiais = new rpt::TQRSubDetail(this, this);
    m->SetName("Materiais");
    // Hangs the item lines under the header band, so they print after its single row.
    m->Master = d;
    m->DataPipeline = PipelineItens;
    m->Height = 16;
    for (const Coluna& c : colunas) {
        Rotulo(this, d, c.left, 136, c.width, c.titulo, true, c.alinha);
        auto* t = rpt::NovoElemento<rpt::TQRDBText>(this, m, c.left, 1, c.width);
        t->Data.DataPipeline = PipelineItens;
        t->Data.DataField = c.campo;
        // Texts print as they are; the mask shapes numbers only.
        t->Data.DisplayFormat = c.mascara;
        t->Alignment = c.alinha;
    }

    BeforePrint = rtl::Bind(this, &TF_Relatorio_Nota_Entrada_Unica::F_Relatorio_Nota_Entrada_UnicaBeforePrint);
    QRBand2->BeforePrint = rtl::Bind(this, &TF_Relatorio_Nota_Entrada_Unica::QRBand2BeforePrint);
}

void TF_Relatorio_Nota_Entrada_Unica::SetEmpresaDestino(const std::string& Valor_) {
    // Only stored here; the caption changes when the report next begins to print.
    if (Valor_ != empresaDestino_) empresaDestino_ = Valor_;
}

void TF_Relatorio_Nota_Entrada_Unica::F_Relatorio_Nota_Entrada_UnicaBeforePrint(rtl::TObject* Sender) {
    // The base class's preparation runs first, since this handler takes the place of the report's
    // BeforePrint event.
    F_Relatorio_DefaultBeforePrint(Sender);
    db::TDataSet& n = *Nota;
    // The query may still be open from an earlier run, and a new parameter value counts only once
    // it is opened again.
    Q_Item_Entrada->Close();
    Q_Item_Entrada->ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetAsInteger(n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsInteger());
    Q_Item_Entrada->Open();
    NotaEntradaID->SetCaption(n.FieldByName("NOTA_ENTRADA").AsString());
    EmpresaOrigemID->SetCaption(n.FieldByName("CODIGO_EMPRESA").AsString());
    DataEntrada->SetCaption(n.FieldByName("DATA_ENTRADA").AsString());
    DataEmissao->SetCaption(n.FieldByName("DATA_EMISSAO").AsString());
    // Both totals are the invoice record's own fields, not sums of the printed lines, so they can
    // differ from what the lines add up to when the query leaves items out.
    TotalItens->SetCaption(Valor(n.FieldByName("TOTAL_PRODUTOS")));
    TotalGeral->SetCaption(Valor(n.FieldByName("VALOR_TOTAL")));
    EmpresaDestinoID->SetCaption(empresaDestino_);
}

// Hides the inherited image whenever this band is about to print, whatever was set on it before.
void TF_Relatorio_Nota_Entrada_Unica::QRBand2BeforePrint(rtl::TObject*) { QRImage1->Visible = false; }
