// The serial bar-code reader of the modality form: the station's settings
// row configures the port at each show, and each line read goes into the
// code edit of the paying bank's page.
#include <string>

#include "cport/CPort.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "finance/payables/detail/Consultas.h"
#include "foundation/LeitorSerial.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"

using namespace payables_detail;

namespace {

// The code edit of each paying bank: for the payment form "11" and for the
// others.
struct EditLeitor {
    // Compared with CODIGO_BANCO_MODALIDADE of the current modality row.
    int banco;
    const char* cnab;  // the Bradesco layout it applies to (nullptr: any)
    // Component name, looked up with FindComponent at each read. Nothing checks it at build time,
    // so renaming an edit on the form means changing its text here too.
    const char* tributo;
    const char* outro;
};
// Searched from the top, and the first row that fits wins. Bank 237 has two rows that exclude each
// other: one fits only when leiaute_pagfor is "CNAB 240", the other for any other layout, so their
// order does not matter. A bank without a row here ends in the warning of
// ComDataPacketLeitorPacket.
const EditLeitor kEditsLeitor[] = {
    {1, nullptr, "edtCodBarBB", "edtCodBarBB"},
    {33, nullptr, "edtCodBarraSantanderCtaTriComCodigoBarra", "edtCodBarSantander"},
    {41, nullptr, "EdtCodBarraBanrisulCtaTriComCodigoBarra", "edtBanrisulCodBarraTT"},
    {237, "CNAB 240", "edtCodBarraBradescoCtaTriComCodigoBarra", "edtCodBarBradesco"},
    {237, "", "ed_Codigo_Barra", "ed_Codigo_Barra"},
    {341, nullptr, "edtCodBarItau", "edtCodBarItau"},
    {356, nullptr, "edtCodBarReal", "edtCodBarReal"},
    {399, nullptr, "edtCodBarHSBC", "edtCodBarHSBC"},
    {409, nullptr, "edtCodBarUnb", "edtCodBarUnb"},
    {422, nullptr, "edtSafraCodBarraTT", "edtSafraCodBarraTT"},
    {637, nullptr, "EdtCodBarraSofisaCtaTriComCodigoBarra", "edtSofisaCodBarraTT"},
    {745, nullptr, "edtCodBarCtb", "edtCodBarCtb"},
    {748, nullptr, "EdtCodBarraSicrediCtaTriComCodigoBarra", "Edt_CodBarraSicredi"},
    {756, nullptr, "EdtCodBarraSicoobCtaTriComCodigoBarra", "EdtCodBarraSicoob"},
};

// A light of the reader, the tab it stands on and the label telling its state.
using F = TF_Titulo_Pagar_Detalhe_Modalidade;
// Held as member pointers because the table is shared and constant while the controls belong to
// one form; each use resolves them with this->*.
struct LuzLeitor {
    cport::TComLed* F::*luz;
    const char* nome;
    vcl::TTabSheet* F::*aba;
    vcl::TLabel* F::*rotulo;
    const char* nomeRotulo;
    void (F::*muda)(rtl::TObject*);
};
// Rows of the same tab must stay next to each other: MontaLuzesLeitor counts lights down a tab and
// starts again whenever the tab changes, so a separated row would be drawn over the tab's first
// light.
const LuzLeitor kLuzesLeitor[] = {
    {&F::ComLed1, "ComLed1", &F::TabBradesco, &F::lblCodBarBrd, "lblCodBarBrd", &F::ComLed1Change},
    {&F::ComLed2, "ComLed2", &F::TabHSBC, &F::lblCodBarHSBC, "lblCodBarHSBC", &F::ComLed2Change},
    {&F::ComLed3, "ComLed3", &F::TabBrasil, &F::lblCodBarBrasil, "lblCodBarBrasil", &F::ComLed3Change},
    {&F::ComLed4, "ComLed4", &F::TabReal, &F::lblCodBarraReal, "lblCodBarraReal", &F::ComLed4Change},
    {&F::ComLed5, "ComLed5", &F::TabUnibanco, &F::lblCodBarraUnb, "lblCodBarraUnb", &F::ComLed5Change},
    {&F::ComLed6, "ComLed6", &F::TabCitibank, &F::lblCodBarraCtb, "lblCodBarraCtb", &F::ComLed6Change},
    {&F::ComLed7, "ComLed7", &F::TabItau, &F::lblCodBarraItau, "lblCodBarraItau", &F::ComLed7Change},
    {&F::ComLed8, "ComLed8", &F::TabSantander, &F::lblCodBarraSantander, "lblCodBarraSantander", &F::ComLed8Change},
    {&F::ComLed11, "ComLed11", &F::TabSantander, &F::Label269, "Label269", &F::ComLedLeitorChange},
    {&F::ComLed9, "ComLed9", &F::TabBradescoCNAB240, &F::Label235, "Label235", &F::ComLedLeitorChange},
    {&F::ComLed10, "ComLed10", &F::TabBradescoCNAB240, &F::Label263, "Label263", &F::ComLedLeitorChange},
    {&F::ComLed12, "ComLed12", &F::tabSofisa, &F::lblSofisaLeitorCodBarraDesativado, "lblSofisaLeitorCodBarraDesativado",
     &F::ComLedLeitorChange},
    {&F::ComLed13, "ComLed13", &F::tabBanrisul, &F::lblBanrisulLeitorCodBarraDesativado,
     "lblBanrisulLeitorCodBarraDesativado", &F::ComLedLeitorChange},
    {&F::ComLed14, "ComLed14", &F::tabSafra, &F::lblSafraLeitorCodBarraDesativado, "lblSafraLeitorCodBarraDesativado",
     &F::ComLedLeitorChange},
    {&F::ComLedSicoob, "ComLedSicoob", &F::TbSSicoob, &F::LblCodBarSicoob, "LblCodBarSicoob", &F::ComLedSicoobChange},
    {&F::ComLedCtoSicoob, "ComLedCtoSicoob", &F::TbSSicoob, &F::LblCodBarCtoSicoob, "LblCodBarCtoSicoob",
     &F::ComLedCtoSicoobChange},
    {&F::ComLedSicredi, "ComLedSicredi", &F::TabSicredi, &F::Lbl_CodBarSicredi, "Lbl_CodBarSicredi", &F::ComLedSicrediChange},
    {&F::ComLedCtoSicredi, "ComLedCtoSicredi", &F::TabSicredi, &F::LblCodBarCtoSicredi, "LblCodBarCtoSicredi",
     &F::ComLedCtoSicrediChange},
};

}  // namespace

// Creates each light in the table, ties it to the port and gives it a label. It needs the tabs and
// ComPortLeitor to exist already, which is why MontaLeitor calls it last.
void TF_Titulo_Pagar_Detalhe_Modalidade::MontaLuzesLeitor() {
    int n = 0;
    vcl::TTabSheet* anterior = nullptr;
    for (const LuzLeitor& l : kLuzesLeitor) {
        vcl::TTabSheet* aba = this->*l.aba;
        // Position of the light within its tab: ComLed8 is 0 on TabSantander, ComLed11 right after
        // it is 1, and ComLed9 on the next tab is 0 again.
        n = aba == anterior ? n + 1 : 0;
        anterior = aba;
        // A reference to the form's own field, so the assignment below fills it;
        // ComLedLeitorChange later finds the row by comparing that field with the sender.
        cport::TComLed*& luz = this->*l.luz;
        // The database banks' tabs carry their pages from below the payee: the
        // lights stand in the header band beside the drop-down.
        const bool novo = aba == TbSSicoob || aba == tabSofisa || aba == tabBanrisul || aba == tabSafra || aba == TabSicredi;
        // Two lights on TbSSicoob stand at 4 and 24, two on TabSantander at 100 and 120.
        const int topo = (novo ? 4 : 100) + 20 * n;
        luz = vcl::Make<cport::TComLed>(this, aba, l.nome).Bounds(600, topo, 16, 16).Get();
        luz->SetComPort(ComPortLeitor);
        vcl::TLabel*& rotulo = this->*l.rotulo;
        // A label the form already has keeps its place and only gets the caption; a missing one is
        // created beside the light.
        if (!rotulo) rotulo = vcl::Make<vcl::TLabel>(this, aba, l.nomeRotulo).Pos(620, topo).Get();
        rotulo->SetCaption("Leitor CodBar desativado");
        // The state passed by the light is dropped here, since ComLedLeitorChange asks the light
        // itself for it.
        luz->OnChange = [this, muda = l.muda](vcl::TObject* s, cport::TLedState) { (this->*muda)(s); };
    }
}

// Finds the sender's row by pointer and rewrites only that row's label. A sender outside the table
// changes nothing.
void TF_Titulo_Pagar_Detalhe_Modalidade::ComLedLeitorChange(rtl::TObject* Sender) {
    for (const LuzLeitor& l : kLuzesLeitor) {
        if (this->*l.luz != Sender) continue;
        (this->*l.rotulo)->SetCaption((this->*l.luz)->State() == cport::lsOn ? "Leitor CodBar ativado" : "Leitor CodBar desativado");
    }
}
// The named handlers from here on just forward. Sender must be passed on unchanged, because it
// alone decides which label is written.
void TF_Titulo_Pagar_Detalhe_Modalidade::ComLed1Change(rtl::TObject* Sender) { ComLedLeitorChange(Sender); }
void TF_Titulo_Pagar_Detalhe_Modalidade::ComLed2Change(rtl::TObject* Sender) { ComLedLeitorChange(Sender); }
void TF_Titulo_Pagar_Detalhe_Modalidade::ComLed3Change(rtl::TObject* Sender) { ComLedLeitorChange(Sender); }
void TF_Titulo_Pagar_Detalhe_Modalidade::ComLed4Change(rtl::TObject* Sender) { ComLedLeitorChange(Sender); }
void TF_Titulo_Pagar_Detalhe_Modalidade::ComLed5Change(rtl::TObject* Sender) { ComLedLeitorChange(Sender); }
void TF_Titulo_Pagar_Detalhe_Modalidade::ComLed6Change(rtl::TObject* Sender) { ComLedLeitorChange(Sender); }
void TF_Titulo_Pagar_Detalhe_Modalidade::ComLed7Change(rtl::TObject* Sender) { ComLedLeitorChange(Sender); }
void TF_Titulo_Pagar_Detalhe_Modalidade::ComLed8Change(rtl::TObject* Sender) { ComLedLeitorChange(Sender); }
void TF_Titulo_Pagar_Detalhe_Modalidade::ComLedSicoobChange(rtl::TObject* Sender) { ComLedLeitorChange(Sender); }
void TF_Titulo_Pagar_Detalhe_Modalidade::ComLedCtoSicoobChange(rtl::TObject* Sender) { ComLedLeitorChange(Sender); }
void TF_Titulo_Pagar_Detalhe_Modalidade::ComLedSicrediChange(rtl::TObject* Sender) { ComLedLeitorChange(Sender); }
void TF_Titulo_Pagar_Detalhe_Modalidade::ComLedCtoSicrediChange(rtl::TObject* Sender) { ComLedLeitorChange(Sender); }

// The port comes first, since the packet splitter and the lights are attached to it. Nothing is
// opened here; ConfiguraLeitorCodBar does that.
void TF_Titulo_Pagar_Detalhe_Modalidade::MontaLeitor() {
    using Self = TF_Titulo_Pagar_Detalhe_Modalidade;
    ComPortLeitor = vcl::Make<cport::TComPort>(this, "ComPortLeitor").Get();
    // Until a settings row is applied.
    ComPortLeitor->Port = "COM2";
    ComPortLeitor->BaudRate = cport::br9600;
    ComPortLeitor->DataBits = cport::dbEight;
    ComPortLeitor->Parity.Bits = cport::prNone;
    ComPortLeitor->StopBits = cport::sbOneStopBit;
    // Hardware handshake on RTS/CTS only: sending waits for CTS, DSR is ignored and DTR stays off.
    // With XON/XOFF off as well, those two characters are not taken as flow control.
    ComPortLeitor->FlowControl.OutCTSFlow = true;
    ComPortLeitor->FlowControl.OutDSRFlow = false;
    ComPortLeitor->FlowControl.ControlDTR = cport::dtrDisable;
    ComPortLeitor->FlowControl.ControlRTS = cport::rtsHandshake;
    ComPortLeitor->FlowControl.XonXoffOut = ComPortLeitor->FlowControl.XonXoffIn = false;
    ComDataPacketLeitor = vcl::Make<cport::TComDataPacket>(this, "ComDataPacketLeitor").Get();
    ComDataPacketLeitor->SetComPort(ComPortLeitor);
    ComDataPacketLeitor->OnPacket = [this](vcl::TObject* s, const std::string& t) { ComDataPacketLeitorPacket(s, t); };
    B_Leitor->Hint = "Possibilita configurar o Dispositivo Óptico (Leitor CodBar)";
    B_Leitor->OnClick = rtl::Bind(this, &Self::B_LeitorClick);
    MontaLuzesLeitor();
}

// The port is closed before the settings are looked up, so a station without a row is left with
// the reader off, even if an earlier show had opened it.
void TF_Titulo_Pagar_Detalhe_Modalidade::ConfiguraLeitorCodBar() {
    try {
        // 1
        if (ComPortLeitor->Connected()) ComPortLeitor->Close();
        // 2
        db::TQuery& q = *Q_ParametroPerifericos;
        // Closed before the parameters change, so that Open runs the query for this company and
        // station.
        q.Close();
        q.ParamByName("codigo_empresa").SetValue(U_KORVA::RetornaEmpresa());
        // Upper case makes the lookup independent of how the machine spells its name.
        q.ParamByName("estacao").SetValue(rtl::Variant(rtl::UpperCase(U_KORVA::RetornaNomeMaquina())));
        q.Open();
        // 3
        if (q.IsEmpty()) return;
        // 4: one packet is one line of the reader.
        foundation::AplicaParametrosLeitor(*ComPortLeitor, q);
        // No start mark: a packet begins with whatever follows the previous line end.
        ComDataPacketLeitor->StartString.clear();
        ComDataPacketLeitor->StopString = "\r\n";
        // Drops a half-received line from the earlier connection, which would otherwise be joined
        // to the first new code.
        ComDataPacketLeitor->ResetBuffer();
        // Opened last, when port settings and packet rules are both in place.
        ComPortLeitor->Open();
    } catch (const rtl::Exception&) {
        // 5: the form goes on without the reader.
        vcl::MessageDlg("Problemas ao abrir conexão com o leitor de CodBar!\rVerifique as suas configurações no cadastro de "
                        "parâmetros ou no botão \"Leitor\" desta Tela!",
                        vcl::mtError, {vcl::mbOK});
    }
}

// The port is closed while its settings are edited. A failure is swallowed without a message,
// unlike in ConfiguraLeitorCodBar, and the form stays usable.
void TF_Titulo_Pagar_Detalhe_Modalidade::B_LeitorClick(rtl::TObject*) {
    // What is set here lasts until the next show; nothing is stored.
    try {
        if (ComPortLeitor->Connected()) ComPortLeitor->Close();
        ComPortLeitor->ShowSetupDialog();
        // The dialog's outcome is not looked at, so the port is opened after a cancel too.
        if (!ComPortLeitor->Connected()) ComPortLeitor->Open();
    } catch (const rtl::Exception&) {
    }
}

// Routes one line from the reader: bank and payment form of the current row pick the table row,
// and the text replaces the content of that edit.
void TF_Titulo_Pagar_Detalhe_Modalidade::ComDataPacketLeitorPacket(rtl::TObject*, const std::string& Str) {
    const std::string texto = rtl::Trim(Str);
    // Without an open modality row there is no bank to choose by, and the code is dropped
    // silently.
    if (!MainTable || !MainTable->Active()) return;
    db::TQuery& m = *MainTable;
    const int banco = static_cast<int>(Num(m.FieldByName("CODIGO_BANCO_MODALIDADE").Value()));
    const bool tributo = rtl::Trim(m.FieldByName("MODALIDADE_PAGAMENTO").AsString()) == "11";
    for (const EditLeitor& e : kEditsLeitor) {
        // With bank 237 and layout "CNAB 240", the first 237 row compares true with true and is
        // taken. With another layout it compares false with true and is skipped, and the second
        // row, false with false, is taken.
        if (e.banco != banco || (e.cnab && (leiaute_pagfor == "CNAB 240") != (std::string(e.cnab) == "CNAB 240"))) continue;
        if (auto* edit = dynamic_cast<vcl::TCustomEdit*>(FindComponent(tributo ? e.tributo : e.outro))) edit->SetText(texto);
        // Leaves even when the named edit was not found, so the warning below concerns only the
        // bank.
        return;
    }
    // Reached when no row fits, which covers a bank missing from the table as well as one not
    // filled in.
    vcl::MessageDlg("Atenção!\rInforme o Banco da Modalidade para Ler o Codbar!", vcl::mtError, {vcl::mbOK});
}
