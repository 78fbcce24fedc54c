// The small report handlers both managers share: the company logo on the
// voucher, pallet voucher, conference DACTE and NFS-e conference reports,
// the NFS-e e-mail batch, and the access-key copy of the NF-e and
// received-document tabs.
#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_eDoc_Base.h"
#include "foundation/detail/Listagem.h"
#include "report/Roles.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Menus.h"

using vcl::Make;

void TF_eDoc_Base::CriaLogotiposChaveAcesso() {
    using namespace vcl;
    ValePallet->BeforePrint = rtl::Bind(this, &TF_eDoc_Base::ValePalletBeforePrint);
    ppVoucher->BeforePrint = rtl::Bind(this, &TF_eDoc_Base::ppVoucherBeforePrint);
    DacteConferencia->BeforePrint = rtl::Bind(this, &TF_eDoc_Base::DacteConferenciaBeforePrint);
    ppRCT->BeforePrint = rtl::Bind(this, &TF_eDoc_Base::ppRCTBeforePrint);
    paginasDacte[1].ppImageDacte->SetName("ppImage4");

    ppChaveAcesso = Make<TPopupMenu>(this, "ppChaveAcesso").Get();
    CopiarChaveAcesso1 = new TMenuItem(this);
    CopiarChaveAcesso1->SetName("CopiarChaveAcesso1");
    CopiarChaveAcesso1->SetCaption("Copiar Chave Acesso");
    CopiarChaveAcesso1->OnClick = rtl::Bind(this, &TF_eDoc_Base::CopiarChaveAcesso1Click);
    ppChaveAcesso->Items()->Add(CopiarChaveAcesso1);
    // Each tab shows its current document's key under the grid.
    auto chave = [&](TTabSheet* aba, const char* nome, db::TDataSource* ds, const char* campo) {
        auto* barra = Make<TPanel>(this, aba, std::string("pnl") + nome).Align(alBottom).Height(22).Get();
        Make<TLabel>(this, barra, std::string("lbl") + nome).Caption("Chave de Acesso:").Pos(6, 4);
        auto* texto = Make<TDBText>(this, barra, nome).Bounds(110, 4, 330, 16).Get();
        texto->SetDataSource(ds);
        texto->SetDataField(campo);
        texto->PopupMenu = ppChaveAcesso;
        return texto;
    };
    DBText4 = chave(TabSheetNFe, "DBText4", DS_NFe, "CHAVE_ACESSO");
    DBText18 = chave(TabSheetDFe, "DBText18", DS_NotasDestinadas, "CHAVE_ACESSO_NFE");
}

// ---- the company logo, once per picture -------------------------------------------------

void TF_eDoc_Base::ValePalletBeforePrint(rtl::TObject*) { foundation_detail::CarregaLogotipo(ppImage9); }

void TF_eDoc_Base::ppVoucherBeforePrint(rtl::TObject*) { foundation_detail::CarregaLogotipo(ppImage7); }

void TF_eDoc_Base::RelatorioNFSeBeforePrint(rtl::TObject*) { foundation_detail::CarregaLogotipo(ppImage5); }

// The page count starts again with every generation of the pages: the
// preview may generate them more than once.
void TF_eDoc_Base::DacteConferenciaBeforePrint(rtl::TObject*) {
    contadorDacteConferencia() = 0;
    foundation_detail::CarregaLogotipo(paginasDacte[0].ppImageDacte);
}

void TF_eDoc_Base::ppRCTBeforePrint(rtl::TObject*) {
    contadorDacteConferencia() = 0;
    foundation_detail::CarregaLogotipo(paginasDacte[1].ppImageDacte);
}

// ---- the NFS-e e-mail batch --------------------------------------------------------------

void TF_eDoc_Base::gerenciaEnvioemailsNFSe(db::TQuery& query) {
    habilitaBotoes(false, false);
    struct Reabilita {
        TF_eDoc_Base* tela;
        ~Reabilita() { tela->habilitaBotoes(true, false); }
    } reabilita{this};
    for (query.First(); !query.Eof(); query.Next())
        enviarEmailNFSe(int(query.FieldByName("ID_NOTA_FISCAL").AsInteger()), query.FieldByName("NOME_DEST").AsString(),
                        query.FieldByName("NUMERO_DOCUMENTO").AsString(),
                        query.FieldByName("ID_ENTIDADE_DEST").AsFloat());
}

// ---- the access-key copy -----------------------------------------------------------------

void TF_eDoc_Base::CopiarChaveAcesso1Click(rtl::TObject*) {
    const bool recebido = ppChaveAcesso->PopupComponent == DBText18;
    db::TQuery* q = recebido ? Q_NotasDestinadas : Q_NFe;
    if (!q->Active() || q->IsEmpty()) return;
    vcl::Clipboard()->SetAsText(q->FieldByName(recebido ? "CHAVE_ACESSO_NFE" : "CHAVE_ACESSO").AsString());
}
