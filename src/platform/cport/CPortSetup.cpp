/*
 * Builds the serial port settings dialog in code and moves settings between it and a TComPort.
 * ShowSetupDialog creates the form, LePorta fills the controls from the port, and GravaPorta
 * writes them back when the dialog closes with mrOk. The pick-only lists carry a setting as the
 * index of the chosen item, cast straight to and from the port's enums, so the order of their
 * items is part of the logic. Port and speed are editable and travel as text.
 */
#include "cport/CPortSetup.h"

#include <memory>

#include "cport/CPort.h"
#include "rtl/Strings.h"
#include "vcl/StdCtrls.h"

namespace cport {

namespace {

// The position is the value: GravaPorta casts the index to TParityBits, so "Par" at index 2 is
// stored as TParityBits(2). Reordering these entries changes what is saved.
const char* const kParidades[] = {"Nenhum", "Ímpar", "Par", "Marca", "Espaço"};
const char* const kParadas[] = {"1", "1,5", "2"};
const char* const kFluxos[] = {"Hardware", "Software", "Nenhum", "Personalizado"};

// A labelled list of the dialog.
vcl::TComboBox* Lista(vcl::TForm* form, const char* name, const char* legenda, int top,
                      std::initializer_list<std::string> itens, bool editavel = false) {
    auto* label = new vcl::TLabel(form);
    label->SetParent(form);
    label->SetBounds(10, top + 3, 110, 13);
    label->SetCaption(legenda);
    auto* c = new vcl::TComboBox(form);
    c->SetName(name);
    c->SetParent(form);
    c->SetBounds(125, top, 170, 21);
    c->TabStop = true;
    label->FocusControl = c;
    c->Style = editavel ? vcl::csDropDown : vcl::csDropDownList;
    for (const auto& i : itens) c->Items.Add(i);
    return c;
}

// A list with nothing chosen reports -1; 0 stands in, so the casts in GravaPorta get the first
// entry.
int IndiceDe(const vcl::TComboBox* c) { return std::max(c->ItemIndex(), 0); }

}  // namespace

TComSetupDialog::TComSetupDialog(vcl::TComponent* AOwner) : vcl::TForm(AOwner) {
    SetName("ComSetupDialog");
    SetCaption("Configuração da porta serial");
    BorderStyle = vcl::bsDialog;
    Position = vcl::poScreenCenter;
    ClientWidth = 310;
    ClientHeight = 230;
    cbPorta = Lista(this, "cbPorta", "Porta", 10, {"COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8"},
                    true);
    std::initializer_list<std::string> velocidades = {"110",   "300",   "600",   "1200",  "2400",  "4800", "9600",
                                                      "14400", "19200", "38400", "56000", "57600", "115200"};
    cbVelocidade = Lista(this, "cbVelocidade", "Velocidade (bps)", 40, velocidades, true);
    cbBitsDados = Lista(this, "cbBitsDados", "Bits de dados", 70, {"5", "6", "7", "8"});
    cbBitsParada = Lista(this, "cbBitsParada", "Bits de parada", 100, {kParadas[0], kParadas[1], kParadas[2]});
    cbParidade = Lista(this, "cbParidade", "Paridade",
                       130, {kParidades[0], kParidades[1], kParidades[2], kParidades[3], kParidades[4]});
    cbControleFluxo = Lista(this, "cbControleFluxo", "Controle de fluxo", 160,
                            {kFluxos[0], kFluxos[1], kFluxos[2], kFluxos[3]});
    btOk = new vcl::TButton(this);
    btOk->SetName("btOk");
    btOk->SetParent(this);
    btOk->SetBounds(140, 195, 75, 25);
    btOk->SetCaption("OK");
    btOk->Default = true;
    btOk->ModalResult = vcl::mrOk;
    btCancelar = new vcl::TButton(this);
    btCancelar->SetName("btCancelar");
    btCancelar->SetParent(this);
    btCancelar->SetBounds(225, 195, 75, 25);
    btCancelar->SetCaption("Cancelar");
    btCancelar->Cancel = true;
    btCancelar->ModalResult = vcl::mrCancel;
}

void TComSetupDialog::LePorta(const TComPort& p) {
    cbPorta->SetText(p.Port);
    // brCustom names no speed of its own, so the number then comes from CustomBaudRate.
    cbVelocidade->SetText(std::to_string(p.BaudRate == brCustom ? p.CustomBaudRate : BaudRateToInt(p.BaudRate)));
    cbBitsDados->SetItemIndex(int(p.DataBits));
    cbBitsParada->SetItemIndex(int(p.StopBits));
    cbParidade->SetItemIndex(int(p.Parity.Bits));
    cbControleFluxo->SetItemIndex(int(p.FlowControl.FlowControl()));
}

void TComSetupDialog::GravaPorta(TComPort& p) const {
    int bps = 0;
    // The speed is tested before the first assignment, so a bad entry throws with the port
    // unchanged.
    if (!rtl::TryStrToInt(rtl::Trim(cbVelocidade->Text()), bps) || bps <= 0)
        throw EComPort("Velocidade inválida: " + cbVelocidade->Text());
    // A blank port name keeps the one the port has.
    if (std::string porta = rtl::Trim(cbPorta->Text()); !porta.empty()) p.Port = porta;
    p.BaudRate = IntToBaudRate(bps);
    // Stored for a standard speed too; LePorta reads it back only under brCustom.
    p.CustomBaudRate = bps;
    p.DataBits = TDataBits(IndiceDe(cbBitsDados));
    p.StopBits = TStopBits(IndiceDe(cbBitsParada));
    p.Parity.Bits = TParityBits(IndiceDe(cbParidade));
    p.FlowControl.SetFlowControl(TFlowControl(IndiceDe(cbControleFluxo)));
}

bool TComPort::ShowSetupDialog() {
    // The deleter releases the form through Free on each way out, also when GravaPorta throws.
    std::unique_ptr<TComSetupDialog, void (*)(TComSetupDialog*)> dlg(vcl::CreateForm<TComSetupDialog>(nullptr),
                                                                     [](TComSetupDialog* f) { f->Free(); });
    dlg->LePorta(*this);
    if (dlg->ShowModal() != vcl::mrOk) return false;
    dlg->GravaPorta(*this);
    return true;
}

}  // namespace cport
