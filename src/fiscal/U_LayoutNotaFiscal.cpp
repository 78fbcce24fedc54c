#include "fiscal/U_LayoutNotaFiscal.h"

#include <vector>

#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_LayoutNotaFiscalDetalhe.h"
#include "foundation/U_KORVA.h"
#include "misc/Spool.h"
#include "rtl/Exception.h"
#include "vcl/Builder.h"
#include "vcl/StdCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Forms.h"

using vcl::Make;

TF_LayoutNotaFiscal* F_LayoutNotaFiscal = nullptr;

const std::string TF_LayoutNotaFiscal::ImpressoraAtual;

TF_LayoutNotaFiscal::TF_LayoutNotaFiscal(rtl::TComponent* AOwner) : TF_EntryGrid5(AOwner) {
    using namespace vcl;
    SetName("F_LayoutNotaFiscal");
    SetCaption("Layout Nota Fiscal");
    ClearOnFree(F_LayoutNotaFiscal);

    MainTable->SQL().Add("SELECT l.* FROM korva_fis.layout_nota_fiscal l");
    UPD_MainTable->InsertSQL().Add(
        "INSERT INTO KORVA_FIS.LAYOUT_NOTA_FISCAL (ID_LAYOUT_NOTA_FISCAL, DESCRICAO) VALUES (:ID_LAYOUT_NOTA_FISCAL, :DESCRICAO)");
    UPD_MainTable->ModifySQL().Add(
        "UPDATE KORVA_FIS.LAYOUT_NOTA_FISCAL SET DESCRICAO = :DESCRICAO WHERE ID_LAYOUT_NOTA_FISCAL = :OLD_ID_LAYOUT_NOTA_FISCAL");
    UPD_MainTable->DeleteSQL().Add(
        "DELETE FROM KORVA_FIS.LAYOUT_NOTA_FISCAL WHERE ID_LAYOUT_NOTA_FISCAL = :OLD_ID_LAYOUT_NOTA_FISCAL");

    Grid = Make<TDBGrid>(this, this, "Grid").Align(alClient);
    Grid->SetDataSource(DS_MainTable);
    Grid->ReadOnly = true;
    Grid->SetOptions({dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs, dgRowSelect});
    for (auto [campo, titulo, largura] : std::vector<std::tuple<const char*, const char*, int>>{
             {"ID_LAYOUT_NOTA_FISCAL", "Código", 70}, {"DESCRICAO", "Descrição", 300}}) {
        TColumn* c = Grid->Columns.Add();
        c->FieldName = campo;
        c->Title.SetCaption(titulo);
        c->Width = largura;
        c->ReadOnly = true;
    }
    B_Localiza->SetVisible(false);
    B_Print->SetVisible(false);

    OnCreate = rtl::Bind(this, &TF_LayoutNotaFiscal::FormCreate);
    OnShow = rtl::Bind(this, &TF_LayoutNotaFiscal::FormShow);
    OnDestroy = rtl::Bind(this, &TF_LayoutNotaFiscal::FormDestroy);
    MainTable->AfterInsert = rtl::Bind(this, &TF_LayoutNotaFiscal::MainTableAfterInsert);
    B_Novo->OnClick = rtl::Bind(this, &TF_LayoutNotaFiscal::B_NovoClick);
    B_Altera->OnClick = rtl::Bind(this, &TF_LayoutNotaFiscal::B_AlteraClick);
    B_Exclui->OnClick = rtl::Bind(this, &TF_LayoutNotaFiscal::B_ExcluiClick);
    Grid->OnDblClick = rtl::Bind(this, &TF_LayoutNotaFiscal::B_AlteraClick);
}

void TF_LayoutNotaFiscal::FormCreate(rtl::TObject* Sender) {
    TF_EntryGrid5::FormCreate(Sender);
    Detalhe = vcl::CreateForm<TF_LayoutNotaFiscalDetalhe>(this);
}

void TF_LayoutNotaFiscal::FormShow(rtl::TObject* Sender) {
    TF_EntryGrid5::FormShow(Sender);
    MainTable->Close();
    MainTable->Open();
}

void TF_LayoutNotaFiscal::FormDestroy(rtl::TObject* Sender) {
    TF_EntryGrid5::FormDestroy(Sender);
    if (Detalhe) {
        Detalhe->Free();
        Detalhe = nullptr;
    }
}

void TF_LayoutNotaFiscal::MainTableAfterInsert(db::TDataSet& DataSet) {
    DataSet.FieldByName("ID_LAYOUT_NOTA_FISCAL").SetAsFloat(U_KORVA::RetornaSequencia("KORVA_FIS.SQ_LAYOUT_NOTA_FISCAL"));
}

void TF_LayoutNotaFiscal::B_NovoClick(rtl::TObject*) { Detalhe->NovoRegistro(MainTable); }

void TF_LayoutNotaFiscal::B_AlteraClick(rtl::TObject* Sender) {
    TF_EntryGrid5::B_AlteraClick(Sender);
    Detalhe->AlteraRegistro(MainTable);
}

void TF_LayoutNotaFiscal::B_ExcluiClick(rtl::TObject* Sender) {
    TF_EntryGrid5::B_ExcluiClick(Sender);
    Detalhe->ExcluiRegistro(MainTable);
}

void TF_LayoutNotaFiscal::SetCustomForm(const std::string& FormName, int ax, int ay) {
    if (misc::InstalledPrinters().empty()) return;
    // Whole centimetres; the print system keeps the form by printer, the
    // layout printed next is laid out on it and its job carries that paper.
    // Other jobs keep the paper of their own pages.
    misc::DefinePaperForm(ImpressoraAtual, FormName, ax * 10, ay * 10);
}

void TF_LayoutNotaFiscal::SetFormToPrinter(const std::string& FormName) {
    if (misc::InstalledPrinters().empty()) throw rtl::Exception("OpenPrinter() failed.");
    if (!misc::SelectPaperForm(ImpressoraAtual, FormName)) throw rtl::Exception("Falha no WinSpool.SetPrinter().");
}
