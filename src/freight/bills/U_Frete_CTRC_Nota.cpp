#include "freight/bills/U_Frete_CTRC_Nota.h"

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/U_KORVA.h"
#include "freight/bills/detail/Pesquisas.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

using vcl::Make;

TF_Frete_CTRC_Nota* F_Frete_CTRC_Nota = nullptr;

namespace {

db::TDataSet& Notas(db::TDataSource* ds) { return *ds->DataSet(); }

}  // namespace

TF_Frete_CTRC_Nota::TF_Frete_CTRC_Nota(rtl::TComponent* AOwner, db::TDataSource* Notas)
    : TF_DetailGrid2(AOwner), DS_Frete_CTRC_Nota(Notas) {
    using namespace vcl;
    using Self = TF_Frete_CTRC_Nota;
    SetName("F_Frete_CTRC_Nota");
    SetCaption("Frete CTRC - Notas Fiscais Transportadas");
    Width = 560;
    Height = 200;
    ClearOnFree(F_Frete_CTRC_Nota);
    F_Frete_CTRC_Nota = this;

    auto campo = [&](TWinControl* pai, const char* nome, const char* texto, const char* coluna, int x, int y, int w) {
        Make<TLabel>(this, pai, std::string("Label_") + nome).Caption(texto).Bounds(x, y, w, 13);
        TDBEdit* e = Make<TDBEdit>(this, pai, nome).Bounds(x, y + 15, w, 21).TabStop(true).Get();
        e->SetDataSource(DS_Frete_CTRC_Nota);
        e->SetDataField(coluna);
        return e;
    };
    cxDBRadioGroup1 =
        Make<TDBRadioGroup>(this, this, "cxDBRadioGroup1").Caption("  Espécie  ").Bounds(8, 14, 260, 40).Get();
    cxDBRadioGroup1->Items.SetText("NFe\nNF Modelo 1A");
    cxDBRadioGroup1->Values.SetText("55\n1A");
    cxDBRadioGroup1->SetDataSource(DS_Frete_CTRC_Nota);
    cxDBRadioGroup1->SetDataField("MODELO_NF");

    Panel_NFe = Make<TPanel>(this, this, "Panel_NFe").Bounds(0, 57, 552, 100).Get();
    checkNotaPropria = Make<TDBCheckBox>(this, Panel_NFe, "checkNotaPropria").Caption("Nota Fiscal Própria").Bounds(8, 4, 160, 17).Get();
    checkNotaPropria->ValueChecked = "1";
    checkNotaPropria->ValueUnchecked = "0";
    checkNotaPropria->SetDataSource(DS_Frete_CTRC_Nota);
    checkNotaPropria->SetDataField("NOTA_FISCAL_PROPRIA");
    Panel_Propria = Make<TPanel>(this, Panel_NFe, "Panel_Propria").Bounds(0, 25, 552, 45).Get();
    DBEdit1 = campo(Panel_Propria, "DBEdit1", "Nota Saída", "NUMERO_DOCUMENTO", 8, 0, 90);
    b_nota_saida = Make<TSpeedButton>(this, Panel_Propria, "b_nota_saida").Caption("...").Bounds(100, 15, 22, 21).Get();
    L_ChaveAcesso = Make<TLabel>(this, Panel_Propria, "L_ChaveAcesso").Bounds(130, 18, 400, 13).Get();
    Panel_Terceiros = Make<TPanel>(this, Panel_NFe, "Panel_Terceiros").Bounds(0, 25, 552, 45).Get();
    DBEdit_ChaveAcesso = campo(Panel_Terceiros, "DBEdit_ChaveAcesso", "Chave Acesso NFe", "CHAVE_ACESSO_NFE", 8, 0, 320);

    Panel_1A = Make<TPanel>(this, this, "Panel_1A").Bounds(0, 57, 552, 200).Get();
    campo(Panel_1A, "DBEdit_DataEmissao", "Data Emissão", "DATA_EMISSAO", 8, 4, 90);
    campo(Panel_1A, "DBEdit_CFOP", "CFOP", "CODIGO_NATUREZA_OPERACAO", 106, 4, 60);
    campo(Panel_1A, "DBEdit_Serie", "Série", "SERIE", 174, 4, 40);
    DBEdit_Documento = campo(Panel_1A, "DBEdit_Documento", "Documento", "NUMERO_DOCUMENTO", 222, 4, 90);
    campo(Panel_1A, "DBEdit_BaseICMS", "BC Cálculo ICMS", "BASE_CALCULO_ICMS", 8, 44, 100);
    campo(Panel_1A, "DBEdit_ICMS", "ICMS", "VALOR_ICMS", 116, 44, 100);
    campo(Panel_1A, "DBEdit_BaseICMSST", "BC Cálculo ICMS ST", "BASE_CALCULO_ICMS_ST", 224, 44, 100);
    campo(Panel_1A, "DBEdit_ICMSST", "ICMS ST", "VALOR_ICMS_ST", 332, 44, 100);
    campo(Panel_1A, "DBEdit_TotalProdutos", "Total Produtos", "VALOR_PRODUTOS", 8, 84, 100);
    campo(Panel_1A, "DBEdit_TotalNF", "Total NF", "VALOR_TOTAL_NF", 116, 84, 100);

    OnShow = rtl::Bind(this, &Self::FormShow);
    OnClose = rtl::Bind(this, &Self::FormClose);
    cxDBRadioGroup1->OnClick = rtl::Bind(this, &Self::cxDBRadioGroup1PropertiesChange);
    checkNotaPropria->OnClick = rtl::Bind(this, &Self::checkNotaPropriaPropertiesChange);
    b_nota_saida->OnClick = rtl::Bind(this, &Self::b_nota_saidaClick);
    DBEdit1->OnExit = rtl::Bind(this, &Self::DBEdit1Exit);
}

void TF_Frete_CTRC_Nota::FormShow(rtl::TObject* Sender) {
    TF_DetailGrid2::FormShow(Sender);
    modelo_ = Notas(DS_Frete_CTRC_Nota).FieldByName("MODELO_NF").AsString();
    L_ChaveAcesso->SetCaption(Notas(DS_Frete_CTRC_Nota).FieldByName("CHAVE_ACESSO").AsString());
    Disposicao();
}

void TF_Frete_CTRC_Nota::FormClose(rtl::TObject* Sender, vcl::TCloseAction& Action) {
    TF_DetailGrid2::FormClose(Sender, Action);
    // Cancel to the close question keeps the dialog on the invoice as typed.
    if (Action == vcl::caNone) return;
    db::TDataSet& q = Notas(DS_Frete_CTRC_Nota);
    q.Close();
    q.Open();
}

// Model 1A shows only the paper invoice; an NF-e shows the own invoice's
// number or the third party's key, as the box says.
void TF_Frete_CTRC_Nota::Disposicao() {
    const bool papel = Notas(DS_Frete_CTRC_Nota).FieldByName("MODELO_NF").AsString() == "1A";
    Height = papel ? 300 : 200;
    Panel_1A->SetVisible(papel);
    Panel_NFe->SetVisible(!papel);
    Panel_1A->Top = 57;
    Panel_NFe->Top = 57;
    PartesNFe();
}

void TF_Frete_CTRC_Nota::PartesNFe() {
    const bool propria = checkNotaPropria->Checked();
    Panel_Propria->SetVisible(propria);
    Panel_Terceiros->SetVisible(!propria);
    Panel_Terceiros->Top = 25;
}

// Only the clerk's change of the species in the open dialog; the list's own
// reloads move the radio too.
void TF_Frete_CTRC_Nota::cxDBRadioGroup1PropertiesChange(rtl::TObject*) {
    db::TDataSet& q = Notas(DS_Frete_CTRC_Nota);
    if (!Visible() || (q.State() != db::dsInsert && q.State() != db::dsEdit)) return;
    const std::string modelo = cxDBRadioGroup1->Value();
    if (modelo == modelo_) return;
    modelo_ = modelo;
    LimparCampos();
    Disposicao();
}

void TF_Frete_CTRC_Nota::checkNotaPropriaPropertiesChange(rtl::TObject*) {
    if (Visible()) PartesNFe();
}

void TF_Frete_CTRC_Nota::LimparCampos() {
    db::TDataSet& q = Notas(DS_Frete_CTRC_Nota);
    for (const char* c : {"DATA_EMISSAO", "CODIGO_NATUREZA_OPERACAO", "NUMERO_DOCUMENTO", "CHAVE_ACESSO_NFE", "SERIE",
                          "BASE_CALCULO_ICMS", "VALOR_ICMS", "BASE_CALCULO_ICMS_ST", "VALOR_ICMS_ST", "VALOR_PRODUTOS",
                          "VALOR_TOTAL_NF"})
        q.FieldByName(c).Clear();
    L_ChaveAcesso->SetCaption("");
}

// The authorised NF-e and those issued in emission form 2, searched by
// series with "Contendo"; the chosen row's sequence comes back.
void TF_Frete_CTRC_Nota::b_nota_saidaClick(rtl::TObject*) {
    const rtl::Variant r = freight_detail::Pesquisa2().Open(
        "SELECT /*PRG# 5129*/ T.NUMERO_DOCUMENTO \"Nota Saida\", T.SERIE \"Série\", T.DATA_EMISSAO \"Data Emissão\","
        " T.CHAVE_ACESSO \"Chave de Acesso\", S.SEQUENCIAL_NOTA_SAIDA \"Sequencial\""
        "  FROM KORVA_NFE.NOTA_FISCAL T, KORVA_MAT.NOTA_SAIDA S"
        " WHERE T.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL AND (T.SITUACAO = 'A' OR T.FORMA_EMISSAO = 2)",
        5, 2, 1, pgWordSearch);
    if (r.IsNull()) return;
    db::TDataSet& q = Notas(DS_Frete_CTRC_Nota);
    if (q.State() != db::dsInsert && q.State() != db::dsEdit) q.Edit();
    q.FieldByName("SEQUENCIAL_NOTA_SAIDA").SetValue(r);
    q.FieldByName("NUMERO_DOCUMENTO")
        .SetValue(U_KORVA::RetornaCampo("KORVA_MAT.NOTA_SAIDA", "NOTA_SAIDA", "SEQUENCIAL_NOTA_SAIDA", "", r));
    DBEdit1Exit(DBEdit1);
}

// The key of the first NF-e of that number; an empty or non-numeric text
// looks nothing up.
void TF_Frete_CTRC_Nota::DBEdit1Exit(rtl::TObject*) {
    db::TDataSet& q = Notas(DS_Frete_CTRC_Nota);
    int64_t numero = 0;
    const std::string texto = rtl::Trim(DBEdit1->Text());
    rtl::Variant chave;
    if (!texto.empty() && rtl::TryStrToInt64(texto, numero))
        chave = U_KORVA::RetornaCampo("KORVA_NFE.NOTA_FISCAL", "CHAVE_ACESSO", "NUMERO_DOCUMENTO", "",
                                      rtl::Variant(double(numero)));
    if (q.State() == db::dsInsert || q.State() == db::dsEdit) q.FieldByName("CHAVE_ACESSO").SetValue(chave);
    L_ChaveAcesso->SetCaption(rtl::VarToStr(chave));
}
