// The list's prints of the current invoice: its fiscal print after the
// print dialog confirmed customer, property and carrier; the single-invoice
// report; the materials receipt, confirmed by the user's own login.
#include <string>

#include "billing/U_NFe.h"
#include "boundary/U_Impressao.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "expedition/U_Login_Confirmacao.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/BaseForms.h"
#include "inbound/print/U_Nota_Entrada_Impressao.h"
#include "inbound/print/U_Rel_Nota_Entrada_Unica.h"
#include "inbound/print/U_Relatorio_Recibo_Nota.h"
#include "inbound/xmlimport/U_Nota_Entrada_Novo.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

namespace {

// Runs `acao` over a form and releases the form afterwards in every case.
template <class T, class Acao>
void EDepoisLibera(T* form, Acao&& acao) {
    rtl::TAliveToken vivo = form->Alive();
    try {
        acao(*form);
    } catch (...) {
        if (vivo) form->Release();
        throw;
    }
    if (vivo) form->Release();
}

}  // namespace

void TF_Nota_Entrada_Novo::CriaBotoesImpressao() {
    using vcl::Make;
    using vcl::TSpeedButton;
    // Accelerators on letters the list's other buttons and the search
    // bar's labels leave free ("&Novo", "&Campo").
    b_imprime_nota = Make<TSpeedButton>(this, ToolBar1, "b_imprime_nota")
                         .Caption("Im&prime Nota").Hint("Imprimir a nota fiscal de entrada").Size(86, 26);
    BtnImprime1 = Make<TSpeedButton>(this, ToolBar1, "BtnImprime1")
                      .Caption("&Relatório").Hint("Relatório da nota de entrada").Size(67, 26);
    b_recibo = Make<TSpeedButton>(this, ToolBar1, "b_recibo")
                   .Caption("Reci&bo").Hint("Recibo de materiais da nota de entrada").Size(67, 26);
    for (TSpeedButton* b : {b_imprime_nota, BtnImprime1, b_recibo}) foundation_detail::ToolButtonLook(b);
    PrintDialog1 = Make<vcl::TPrintDialog>(this, "PrintDialog1");
    b_imprime_nota->OnClick = rtl::Bind(this, &TF_Nota_Entrada_Novo::b_imprime_notaClick);
    BtnImprime1->OnClick = rtl::Bind(this, &TF_Nota_Entrada_Novo::BtnImprime1Click);
    b_recibo->OnClick = rtl::Bind(this, &TF_Nota_Entrada_Novo::b_reciboClick);
}

// Each print needs an invoice of the list to act on; an empty list prints
// nothing.
void TF_Nota_Entrada_Novo::b_imprime_notaClick(rtl::TObject*) {
    if (!Q_Nota_Entrada->Active() || Q_Nota_Entrada->IsEmpty()) return;
    EDepoisLibera(vcl::CreateForm<TF_Nota_Entrada_Impressao>(this, Q_Nota_Entrada), [this](TF_Nota_Entrada_Impressao& d) {
        if (d.ShowModal() == vcl::mrOk) ImprimeNota();
    });
}

// An own NF-e (the company uses NF-e, the category prints notes) has its
// text generated as an inbound note of supplies; any other invoice goes to
// the print routine the configuration names.
void TF_Nota_Entrada_Novo::ImprimeNota() {
    const double sequencial = Q_Nota_Entrada->FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsFloat();
    if (utiliza_nfe == 1 && Q_Nota_Entrada->FieldByName("IMPRIME_NOTA").AsInteger() == 1) {
        TNronf nronf{};
        nronf[1] = int(sequencial);
        EDepoisLibera(vcl::CreateForm<TF_NFe>(this), [&nronf](TF_NFe& g) {
            F_NFe = &g;
            g.Show();
            g.gerarNFe(nronf, 1, "ES", -1, 1);
        });
        return;
    }
    U_Impressao::ExecutaExportacao(rtl::VarToStr(U_KORVA::RetornaConfiguracao("imprime_nota_entrada")),
                                   "Não foi possível executar a impressão da nota!", sequencial);
}

void TF_Nota_Entrada_Novo::BtnImprime1Click(rtl::TObject*) {
    if (!Q_Nota_Entrada->Active() || Q_Nota_Entrada->IsEmpty()) return;
    EDepoisLibera(vcl::CreateForm<TF_Rel_Nota_Entrada_Unica>(this, static_cast<db::TDataSet*>(Q_Nota_Entrada)),
                  [](TF_Rel_Nota_Entrada_Unica& d) { d.ShowModal(); });
}

// The receiver confirms with the connected user's password (the user box
// stays locked); the receipt then goes to the printer and copies chosen.
void TF_Nota_Entrada_Novo::b_reciboClick(rtl::TObject*) {
    if (!Q_Nota_Entrada->Active() || Q_Nota_Entrada->IsEmpty()) return;
    EDepoisLibera(vcl::CreateForm<TF_Login_Confirmacao>(this, F_Login_Confirmacao), [this](TF_Login_Confirmacao& l) {
        l.Usuario->SetEnabled(false);
        l.ShowModal();
        if (l.conectou != 1 || !PrintDialog1->Execute()) return;
        auto* r = new TF_Relatorio_Recibo_Nota(this);
        try {
            r->AbreNota(Q_Nota_Entrada->FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsFloat());
            r->QRLabel22->SetCaption(l.current_user);
            r->PrinterName = PrintDialog1->PrinterName;
            // "Print to File" in the dialog names a PDF in place of a printer.
            if (!PrintDialog1->FileName.empty())
                r->ExportToPdf(PrintDialog1->FileName);
            else
                r->PrintToPrinter(PrintDialog1->PrinterName, PrintDialog1->Copies);
        } catch (...) {
            r->Free();
            throw;
        }
        r->Free();
    });
}
