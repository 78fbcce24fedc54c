#include "fiscal/U_LayoutNotaFiscalDetalhe.h"

#include <string>

#include "db/DataSource.h"
#include "db/Database.h"
#include "db/Fields.h"
#include "db/Params.h"
#include "db/Query.h"
#include "fiscal/U_LayoutNotaFiscal.h"
#include "fiscal/U_eDoc.h"
#include "report/Designer.h"
#include "report/Roles.h"
#include "rtl/Classes.h"
#include "rtl/Finally.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"

using vcl::Make;

namespace {

// The data the layouts read, under the names the managers give them when
// they print, and the VAT-retention receipt.
constexpr const char* kFontesDados[] = {"RBpp_NotaFiscal", "RBpp_ItemNota", "RBpp_Imprime_Comprovante_Retencao"};

// A VAT-retention receipt: the supplier, the amounts, the titles it covers,
// the retained total in words and the company's retention rates.
void SqlComprovanteRetencao(db::TQuery& q) {
    for (const char* l : {
             "SELECT C.ID_RELACIONAMENTO_RETENCAO_IVA, C.NUMERO_COMPROVANTE, C.DATA_PAGAMENTO_NOTA,",
             "       F.RAZAO_SOCIAL NOME_FORNECEDOR, F.CGC CNPJ_FORNECEDOR, TRUNC(C.DATA_CRIACAO) DATA_COMPROVANTE,",
             "       KORVA_FIS.PKG_COMPROVANTE_RETENCAO_IVA.RETORNA_TITULOS_COMPROVANTE(C.ID_RELACIONAMENTO_RETENCAO_IVA)",
             "         TITULOS,",
             "       C.VALOR_TRANSACAO, C.VALOR_IVA_INCLUIDO, C.VALOR_TOTAL, C.VALOR_RETENCAO_5, C.VALOR_RETENCAO_10,",
             "       NVL(C.VALOR_RETENCAO_5, 0) + NVL(C.VALOR_RETENCAO_10, 0) TOTAL_RETENCAO,",
             "       KORVA.EXTENSO_ESPANHOL(NVL(C.VALOR_RETENCAO_5, 0) + NVL(C.VALOR_RETENCAO_10, 0), C.CODIGO_INDICE)",
             "         TOTAL_EXTENSO_ESPANHOL,",
             "       P.ID_LAYOUT_NOTA_FISCAL, P.PERCENTUAL_RETENCAO_5, P.PERCENTUAL_RETENCAO_10, I.CIFRA",
             "  FROM KORVA_FIS.COMPROVANTE_RETENCAO_IVA C",
             "  JOIN KORVA_FIS.PARAMETRO_RETENCAO_IVA P ON P.CODIGO_EMPRESA = C.CODIGO_EMPRESA",
             "  JOIN KORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = C.CODIGO_FORNECEDOR",
             "  LEFT JOIN KORVA_FIN.INDICE I ON I.CODIGO_INDICE = C.CODIGO_INDICE",
             " WHERE C.ID_RELACIONAMENTO_RETENCAO_IVA = :ID_RELACIONAMENTO_RETENCAO_IVA"})
        q.SQL().Add(l);
    q.ParamByName("ID_RELACIONAMENTO_RETENCAO_IVA").DataType = db::ftFloat;
}

}  // namespace

TF_LayoutNotaFiscalDetalhe::TF_LayoutNotaFiscalDetalhe(rtl::TComponent* AOwner) : TF_DetailGrid5(AOwner) {
    using namespace vcl;
    SetName("F_LayoutNotaFiscalDetalhe");
    SetCaption("Detalhes Layout Nota Fiscal");
    Position = poScreenCenter;
    ClientWidth = 460;
    ClientHeight = 190;
    auto* browse = dynamic_cast<TF_LayoutNotaFiscal*>(AOwner);
    db::TDataSource* fonte = browse ? browse->DS_MainTable : nullptr;
    lblCodigo = Make<TLabel>(this, this, "lblCodigo").Caption("Código").Pos(8, 48);
    DBTextCodigo = Make<TDBText>(this, this, "DBTextCodigo").Bounds(80, 48, 80, 17);
    DBTextCodigo->SetDataSource(fonte);
    DBTextCodigo->SetDataField("ID_LAYOUT_NOTA_FISCAL");
    lblDescricao = Make<TLabel>(this, this, "lblDescricao").Caption("Descrição").Pos(8, 76);
    DBEditDescricao = Make<TDBEdit>(this, this, "DBEditDescricao").Bounds(80, 72, 360, 21);
    DBEditDescricao->CharCase = ecUpperCase;
    DBEditDescricao->SetDataSource(fonte);
    DBEditDescricao->SetDataField("DESCRICAO");
    GroupBoxLayout = Make<TGroupBox>(this, this, "GroupBoxLayout").Caption("Layout").Bounds(8, 104, 432, 64);
    B_AbrirArquivo = Make<TSpeedButton>(this, GroupBoxLayout, "B_AbrirArquivo").Caption("A&brir Arquivo").Bounds(12, 24, 120, 26);
    B_AbrirArquivo->OnClick = rtl::Bind(this, &TF_LayoutNotaFiscalDetalhe::B_AbrirArquivoClick);

    auto consulta = [this](const char* nome) {
        auto* q = Make<db::TQuery>(this, nome).Get();
        q->SetDatabaseName("Data_Base");
        return q;
    };
    Q_NotaFiscal = consulta("Q_NotaFiscal");
    Q_ItemNota = consulta("Q_ItemNota");
    DS_NotaFiscal = Make<db::TDataSource>(this, "DS_NotaFiscal").Get();
    DS_NotaFiscal->SetDataSet(Q_NotaFiscal);
    DS_ItemNota = Make<db::TDataSource>(this, "DS_ItemNota").Get();
    DS_ItemNota->SetDataSet(Q_ItemNota);
    Q_Imprime_Comprovante_Retencao = consulta("Q_Imprime_Comprovante_Retencao");
    SqlComprovanteRetencao(*Q_Imprime_Comprovante_Retencao);
    DS_Imprime_Comprovante_Retencao = Make<db::TDataSource>(this, "DS_Imprime_Comprovante_Retencao").Get();
    DS_Imprime_Comprovante_Retencao->SetDataSet(Q_Imprime_Comprovante_Retencao);
    ppQ_Reports = consulta("ppQ_Reports");
    ppQ_Reports->SQL().Add("SELECT * FROM KORVA_FIS.LAYOUT_NOTA_FISCAL L");
    ppQ_Reports->SQL().Add("WHERE L.DESCRICAO = :NOME");
    ppQ_Reports->ParamByName("NOME").DataType = db::ftString;
    UPD_ppQ_Reports = Make<db::TUpdateSQL>(this, "UPD_ppQ_Reports").Get();
    UPD_ppQ_Reports->ModifySQL().Add(
        "UPDATE KORVA_FIS.LAYOUT_NOTA_FISCAL SET LAYOUT = :LAYOUT WHERE ID_LAYOUT_NOTA_FISCAL = :OLD_ID_LAYOUT_NOTA_FISCAL");
    ppQ_Reports->SetUpdateObject(UPD_ppQ_Reports);
    ppQ_Reports->AfterPost = rtl::Bind(this, &TF_LayoutNotaFiscalDetalhe::ppQ_ReportsAfterPost);
    pp_Reports = Make<rpt::TppDBPipeline>(this, "pp_Reports").Get();
    pp_Reports->UserName = "_Reports";
    pp_Reports->SetDataSet(ppQ_Reports);
}

void TF_LayoutNotaFiscalDetalhe::B_AbrirArquivoClick(rtl::TObject*) {
    // The row is written before its template, which goes into it by name.
    if (MainTable->State() == db::dsEdit || MainTable->State() == db::dsInsert) {
        Grava();
        if (MainTable->State() == db::dsBrowse) MainTable->Edit();
    }
    if (rtl::Trim(MainTable->FieldByName("DESCRICAO").AsString()).empty()) {
        vcl::MessageDlg("É necessário preencher o campo Descrição! Por favor, verifique!", vcl::mtError, {vcl::mbOK});
        return;
    }
    DesignReport();
}

void TF_LayoutNotaFiscalDetalhe::DesignReport() {
    LoadReport();
    RB_Designer = new rpt::TDesigner(this);
    // Afterwards, also after an error, what is still open is committed and
    // the designer freed, also when the commit fails; that failure is shown
    // unless the designer's own error came first.
    rtl::TFinally libera([this] {
        RB_Designer->Free();
        RB_Designer = nullptr;
    });
    rtl::TFinally grava([this] {
        if (db::TDatabase* banco = ppQ_Reports->Database(); banco && banco->InTransaction()) banco->Commit();
    });
    RB_Designer->SetCaption("Gerador de Relatórios");
    RB_Designer->AllowSaveToFile = true;
    RB_Designer->OnCloseReport = rtl::Bind(this, &TF_LayoutNotaFiscalDetalhe::DesignerClose);
    RB_Designer->SetReport(CurrentReport);
    if (db::TDatabase* banco = ppQ_Reports->Database(); banco && !banco->InTransaction()) banco->StartTransaction();
    RB_Designer->ShowModal();
}

void TF_LayoutNotaFiscalDetalhe::NewReport() {
    if (CurrentReport) {
        CurrentReport->Free();
        CurrentReport = nullptr;
    }
    CurrentReport = new rpt::TppReport(this);
    CurrentReport->Template.New();
    CurrentReport->Template.DatabaseSettings.DataSet = pp_Reports->DataSet();
    CurrentReport->Template.DatabaseSettings.NameField = "DESCRICAO";
    CurrentReport->Template.DatabaseSettings.TemplateField = "LAYOUT";
    CurrentReport->PrinterName = "Epson LX-300";
}

void TF_LayoutNotaFiscalDetalhe::DestroiFonteDados() {
    for (const char* nome : kFontesDados)
        if (rtl::TComponent* c = FindComponent(nome)) {
            RemoveComponent(c);
            c->Free();
        }
}

void TF_LayoutNotaFiscalDetalhe::AtualizaQuerysReport() {
    {
        // The manager's own queries, so the designer offers exactly the
        // columns the printing reads.
        rtl::TFreeOnExit<TF_eDoc> manager(new TF_eDoc(this));
        for (auto [meu, dele] : {std::pair{Q_NotaFiscal, manager->Q_NotaFiscal}, std::pair{Q_ItemNota, manager->Q_ItemNota}}) {
            meu->Close();
            meu->SQL().Clear();
            meu->SQL().SetText(dele->SQL().Text());
            for (int i = 0; i < dele->ParamCount() && i < meu->ParamCount(); ++i) {
                meu->Params()[i].Name = dele->Params()[i].Name;
                meu->Params()[i].DataType = dele->Params()[i].DataType;
            }
        }
    }
    for (auto [nome, fonte] : {std::pair{kFontesDados[0], DS_NotaFiscal}, std::pair{kFontesDados[1], DS_ItemNota},
                               std::pair{kFontesDados[2], DS_Imprime_Comprovante_Retencao}}) {
        auto* p = Make<rpt::TppDBPipeline>(this, nome).Get();
        p->UserName = nome;
        p->SetDataSource(dynamic_cast<db::TDataSource*>(FindComponent(fonte->Name())));
    }
}

void TF_LayoutNotaFiscalDetalhe::LoadReport() {
    NewReport();
    DestroiFonteDados();
    AtualizaQuerysReport();
    const std::string descricao = MainTable->FieldByName("DESCRICAO").AsString();
    ppQ_Reports->Close();
    ppQ_Reports->ParamByName("NOME").SetAsString(descricao);
    ppQ_Reports->Open();
    CurrentReport->Template.DatabaseName = descricao;
    if (!ppQ_Reports->IsEmpty() && !ppQ_Reports->FieldByName("LAYOUT").IsNull()) CurrentReport->Template.LoadFromDatabase();
}

void TF_LayoutNotaFiscalDetalhe::DesignerClose(rtl::TObject*, bool& CanClose) {
    if (CurrentReport->Template.DatabaseName.empty())
        CurrentReport->Template.DatabaseName = MainTable->FieldByName("DESCRICAO").AsString();
    switch (vcl::MessageDlg("Deseja salvar as alterações?", vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo, vcl::mbCancel})) {
        case vcl::mrYes: CurrentReport->Template.SaveToDatabase(); break;
        case vcl::mrNo: break;
        default: CanClose = false;
    }
}

void TF_LayoutNotaFiscalDetalhe::ppQ_ReportsAfterPost(db::TDataSet& DataSet) {
    if (db::TDatabase* banco = ppQ_Reports->Database(); banco && banco->InTransaction()) banco->Commit();
}
