// The national sanitary certificates of a load and the grid of the buyers'
// invoice keys of a remittance on account and order.
#include <string>

#include "billing/U_Faturamento_Detalhe_Romaneio.h"
#include "db/DataSource.h"
#include "billing/detail/Campos.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

using vcl::Make;

namespace {

// The yellow editing style of the key column's header and the view's
// odd-row style.
constexpr vcl::TColor kCabecalhoEdicao = 0x80FFFF;  // RGB 255, 255, 128
constexpr vcl::TColor kLinhaImpar = 0xF5F5F5;

}  // namespace

void TF_Faturamento_Detalhe_Romaneio::CriaCertificados() {
    using namespace vcl;
    Q_Certificado = Make<db::TQuery>(this, "Q_Certificado");
    Q_Certificado->SetDatabaseName("Data_Base");
    Q_Certificado->SetCachedUpdates(true);
    Q_Certificado->SQL().Add("SELECT /*PRG#4407*/ * ");
    Q_Certificado->SQL().Add("  FROM KORVA_VEN.ROMANEIO_CERTIFICADO");
    Q_Certificado->SQL().Add(" WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO");
    Q_Certificado->SQL().Add(" ORDER BY ID_ROMANEIO_CERTIFICADO");
    UpdateSQLCertificado = Make<db::TUpdateSQL>(this, "UpdateSQLCertificado");
    UpdateSQLCertificado->InsertSQL().Add(
        "INSERT INTO KORVA_VEN.ROMANEIO_CERTIFICADO (ID_ROMANEIO_CERTIFICADO, SEQUENCIAL_ROMANEIO, "
        "CERTIFICADO_SANITARIO_NACIONAL)");
    UpdateSQLCertificado->InsertSQL().Add(
        "VALUES (:ID_ROMANEIO_CERTIFICADO, :SEQUENCIAL_ROMANEIO, :CERTIFICADO_SANITARIO_NACIONAL)");
    UpdateSQLCertificado->ModifySQL().Add(
        "UPDATE KORVA_VEN.ROMANEIO_CERTIFICADO SET ID_ROMANEIO_CERTIFICADO = :ID_ROMANEIO_CERTIFICADO,");
    UpdateSQLCertificado->ModifySQL().Add(
        "       SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO, CERTIFICADO_SANITARIO_NACIONAL = :CERTIFICADO_SANITARIO_NACIONAL");
    UpdateSQLCertificado->ModifySQL().Add(" WHERE ID_ROMANEIO_CERTIFICADO = :OLD_ID_ROMANEIO_CERTIFICADO");
    UpdateSQLCertificado->DeleteSQL().Add("DELETE FROM KORVA_VEN.ROMANEIO_CERTIFICADO");
    UpdateSQLCertificado->DeleteSQL().Add(" WHERE ID_ROMANEIO_CERTIFICADO = :OLD_ID_ROMANEIO_CERTIFICADO");
    UpdateSQLCertificado->DeleteSQL().Add("   AND SEQUENCIAL_ROMANEIO = :OLD_SEQUENCIAL_ROMANEIO");
    Q_Certificado->SetUpdateObject(UpdateSQLCertificado);
    DS_Certificado = Make<db::TDataSource>(this, "DS_Certificado");
    DS_Certificado->SetDataSet(Q_Certificado);
    Q_Certificado->OnNewRecord = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::Q_CertificadoNewRecord);
    Q_Certificado->BeforePost = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::Q_CertificadoBeforePost);
    Q_Certificado->AfterPost = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::Q_CertificadoAfterPost);
    Q_Certificado->AfterDelete = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::Q_CertificadoAfterDelete);

    auto* botoes = Make<TPanel>(this, TabSheet3, "pnlBotoesCertificado").Align(alRight).Width(40).Get();
    btn_Adiciona = Make<TSpeedButton>(this, botoes, "btn_Adiciona").Caption("+").Hint("Adiciona").ShowHint(true).Bounds(6, 8, 28, 26);
    btn_excluir = Make<TSpeedButton>(this, botoes, "btn_excluir").Caption("-").Hint("Exclui").ShowHint(true).Bounds(6, 38, 28, 26);
    dbgCertificado = Make<TDBGrid>(this, TabSheet3, "dbgCertificado").Align(alClient).TabStop(true);
    dbgCertificado->SetDataSource(DS_Certificado);
    dbgCertificado->Columns.Add()->FieldName = "CERTIFICADO_SANITARIO_NACIONAL";
    dbgCertificado->Columns[0]->Title.SetCaption("Certificado Sanitário Nacional");
    dbgCertificado->Columns[0]->Width = 240;
    dbgCertificado->PopupMenu = PopupMenu2;
    Modifica1->SetEnabled(false);
    btn_Adiciona->OnClick = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::btn_AdicionaClick);
    btn_excluir->OnClick = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::btn_excluirClick);
    Adiciona1->OnClick = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::btn_AdicionaClick);
    Exclui1->OnClick = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::btn_excluirClick);
    dbgCertificado->OnColExit = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::dbgCertificadoColExit);

    // The buyers' invoice keys.
    auto* rodape = Make<TPanel>(this, tabRemessaContaOrdem, "pnlRemessaContaOrdem").Align(alBottom).Height(34).Get();
    b_FecharRemessa = Make<TcxButton>(this, rodape, "b_FecharRemessa").Caption("Fechar").Hint("Fechar Remessa").ShowHint(true).Bounds(8, 4, 120, 26);
    b_FecharRemessa->OnClick = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::b_FecharRemessaClick);
    grdNotaVendaAdquirente = Make<TcxGrid>(this, tabRemessaContaOrdem, "grdNotaVendaAdquirente").Align(alClient);
    view_NotaVendaAdquirente = Make<TcxGridDBBandedTableView>(this, grdNotaVendaAdquirente, "view_NotaVendaAdquirente");
    grdNotaVendaAdquirenteLevel1 = Make<TcxGridLevel>(this, grdNotaVendaAdquirente, "grdNotaVendaAdquirenteLevel1");
    grdNotaVendaAdquirenteLevel1->SetGridView(view_NotaVendaAdquirente);
    view_NotaVendaAdquirente->Bands.Add();
    view_NotaVendaAdquirente->DataController.SetDataSource(DS_NotaVendaAdquirente);
    view_NotaVendaAdquirente->DataController.KeyFieldNames = "ID_NOTA_VENDA_ADQUIRENTE";
    auto coluna = [this](TcxGridDBBandedColumn*& c, const char* nome, const char* campo, const char* titulo, int largura,
                         bool visivel) {
        c = Make<TcxGridDBBandedColumn>(this, view_NotaVendaAdquirente, nome)
                .Set(&TcxGridColumn::Caption, std::string(titulo))
                .Set(&TcxGridColumn::Width, largura);
        c->DataBinding.FieldName = campo;
        c->Visible = visivel;
        c->Options.Editing = false;
    };
    coluna(view_NotaVendaAdquirenteID, "view_NotaVendaAdquirenteID", "ID_NOTA_VENDA_ADQUIRENTE", "Id", 60, false);
    coluna(view_NotaVendaAdquirenteROMANEIO, "view_NotaVendaAdquirenteROMANEIO", "SEQUENCIAL_ROMANEIO", "Romaneio", 60, false);
    coluna(view_NotaVendaAdquirentePEDIDO, "view_NotaVendaAdquirentePEDIDO", "SEQUENCIAL_PEDIDO", "Pedido", 80, true);
    coluna(view_NotaVendaAdquirenteCHAVE, "view_NotaVendaAdquirenteCHAVE", "CHAVE_ACESSO_NOTA_VENDA", "Chave Acesso", 380, true);
    coluna(view_NotaVendaAdquirenteCLIENTE, "view_NotaVendaAdquirenteCLIENTE", "CODIGO_ENTIDADE_CLIENTE", "Cliente", 70, true);
    coluna(view_NotaVendaAdquirenteNOME, "view_NotaVendaAdquirenteNOME", "NOME_CLIENTE", "Nome", 300, true);
    coluna(view_NotaVendaAdquirenteCNPJ, "view_NotaVendaAdquirenteCNPJ", "CGC_CLIENTE", "CNPJ", 120, false);
    auto& chave = view_NotaVendaAdquirenteCHAVE->SetPropertiesClass<TcxMaskEditProperties>();
    chave.EditMask = U_KORVA::kMascaraChaveAcesso;
    chave.OnChange = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::view_NotaVendaAdquirenteCHAVEPropertiesChange);
    view_NotaVendaAdquirente->OnCustomDrawCell =
        rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::view_NotaVendaAdquirenteCustomDrawCell);
}

// ---- certificates ------------------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::btn_AdicionaClick(rtl::TObject*) {
    if (!Q_Certificado->Active()) return;
    Q_Certificado->Append();
    if (dbgCertificado->CanFocus()) dbgCertificado->SetFocus();
    dbgCertificado->SetSelectedIndex(0);
}

void TF_Faturamento_Detalhe_Romaneio::btn_excluirClick(rtl::TObject*) {
    if (!Q_Certificado->Active() || Q_Certificado->IsEmpty()) {
        vcl::Application->MessageBox("Não existe nenhum registro para ser excluído!", ".:: Advertência ::.",
                                     vcl::MB_OK | vcl::MB_ICONEXCLAMATION);
        return;
    }
    Q_Certificado->Delete();
}

// Typing numbers runs row after row: a filled row is posted and a new one
// appended, the grid staying on its column.
void TF_Faturamento_Detalhe_Romaneio::dbgCertificadoColExit(rtl::TObject*) {
    db::TDataSet& q = *Q_Certificado;
    if ((q.State() == db::dsInsert || q.State() == db::dsEdit) &&
        !rtl::Trim(q.FieldByName("CERTIFICADO_SANITARIO_NACIONAL").AsString()).empty())
        q.Post();
    if (q.State() != db::dsInsert) q.Append();
    dbgCertificado->SetSelectedIndex(0);
}

void TF_Faturamento_Detalhe_Romaneio::Q_CertificadoNewRecord(db::TDataSet& DataSet) {
    DataSet.FieldByName("ID_ROMANEIO_CERTIFICADO").SetAsFloat(U_KORVA::RetornaSequencia("KORVA_VEN.SQ_ROMANEIO_CERTIFICADO"));
    DataSet.FieldByName("SEQUENCIAL_ROMANEIO").SetAsFloat(Campo("SEQUENCIAL_ROMANEIO").AsFloat());
}

// A row without number is dropped, never written.
void TF_Faturamento_Detalhe_Romaneio::Q_CertificadoBeforePost(db::TDataSet& DataSet) {
    if (!rtl::Trim(DataSet.FieldByName("CERTIFICADO_SANITARIO_NACIONAL").AsString()).empty()) return;
    DataSet.Cancel();
    rtl::Abort();
}

void TF_Faturamento_Detalhe_Romaneio::Q_CertificadoAfterPost(db::TDataSet& DataSet) {
    DataSet.ApplyUpdates();
    DataSet.CommitUpdates();
}

void TF_Faturamento_Detalhe_Romaneio::Q_CertificadoAfterDelete(db::TDataSet& DataSet) {
    DataSet.ApplyUpdates();
    DataSet.CommitUpdates();
}

// ---- the buyers' keys -------------------------------------------------------------------------

// A change of the key reaches the field at once.
void TF_Faturamento_Detalhe_Romaneio::view_NotaVendaAdquirenteCHAVEPropertiesChange(rtl::TObject*) {
    view_NotaVendaAdquirente->PostEditor();
}

void TF_Faturamento_Detalhe_Romaneio::view_NotaVendaAdquirenteCustomDrawCell(vcl::TcxCustomGridTableView*,
                                                                            vcl::TCanvas* ACanvas,
                                                                            vcl::TcxGridTableDataCellViewInfo* AViewInfo,
                                                                            bool&) {
    ACanvas->Font.Color = vcl::clWindowText;
    // Only the key column carries a header style.
    if (AViewInfo->Item != view_NotaVendaAdquirenteCHAVE) return;
    const int percentual = ACanvas->Brush.Color == kLinhaImpar ? 85 : 90;
    ACanvas->Brush.Color = clareiaCor(kCabecalhoEdicao, percentual);
    ACanvas->FillRect(AViewInfo->Bounds);
}

vcl::TColor TF_Faturamento_Detalhe_Romaneio::clareiaCor(vcl::TColor Cor, int Percentual) {
    if (Percentual < 0) Percentual = 0;
    if (Percentual > 100) Percentual = 100;
    int h, l, s;
    vcl::ColorRGBToHLS(Cor, h, l, s);
    return vcl::ColorHLSToRGB(h, Percentual * 255 / 100, s);
}
