// PIX key entry of the payment modality form: four editors (Itaú, Bradesco
// CNAB 240, Sofisa, Banrisul) over the same TIPO_CHAVE / CHAVE_PIX /
// PIX_QRCODE of the modality record.
#include <initializer_list>
#include <iterator>
#include <string>
#include "db/Fields.h"
#include "db/Query.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "finance/payables/detail/ModalidadeLinhas.h"
#include "foundation/U_KORVA.h"
#include "rtl/Strings.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"

namespace {

using namespace payables_detail;
using F = TF_Titulo_Pagar_Detalhe_Modalidade;

// Key length by the item of the type groups (phone, e-mail, CPF/CNPJ,
// random, bank data); no type chosen: 40.
int LimiteChave(int tipo) {
    static constexpr int kLimites[] = {14, 77, 14, 40, 40};
    return tipo >= 0 && tipo < int(std::size(kLimites)) ? kLimites[tipo] : 40;
}

bool DigitoChave(char32_t c) { return c >= U'0' && c <= U'9'; }

// Puts the field's text back as Ajuste gives it, only when it differs and
// the record is being edited (a viewed modality is never changed by leaving
// an editor).
void AjustaCampo(db::TDataSet* m, const char* campo, std::string (*Ajuste)(const std::string&)) {
    if (!m || !Editando(*m)) return;
    db::TField& f = m->FieldByName(campo);
    if (f.IsNull()) return;
    const std::string texto = f.AsString();
    const std::string ajustado = Ajuste(texto);
    if (ajustado != texto) f.SetAsString(ajustado);
}

std::string Maiusculas(const std::string& s) { return rtl::AnsiUpperCase(s); }
std::string Aparado(const std::string& s) { return rtl::Trim(s); }
// The Pix key directory writes e-mail and random (UUID) keys in lower case;
// a payer bank that checks the key refuses them in upper case.
std::string MinusculasAparado(const std::string& s) { return rtl::AnsiLowerCase(rtl::Trim(s)); }

}  // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::LigaPix() {
    struct Familia {
        vcl::TDBRadioGroup* tipo;
        vcl::TCustomEdit* chave;
    };
    for (const Familia& p : {Familia{cxTipoChave, memoChave}, Familia{cxDBRG_tipo_chave_pix, DBM_chave_pix},
                             Familia{ckb_Sofisa_tipo_chave_pix, edt_Sofisa_chave_pix},
                             Familia{ckb_Banrisul_tipo_chave_pix, edt_Banrisul_chave_pix}})
        if (p.chave) p.chave->MaxLength = LimiteChave(p.tipo ? p.tipo->ItemIndex() : -1);

    cxTipoChave->OnClick = rtl::Bind(this, &F::cxTipoChavePropertiesChange);
    memoChave->OnKeyPress = rtl::Bind(this, &F::memoChaveKeyPress);
    memoChave->OnExit = rtl::Bind(this, &F::memoChaveExit);

    cxDBRG_tipo_chave_pix->OnClick = rtl::Bind(this, &F::cxDBRG_tipo_chave_pixPropertiesChange);
    DBM_chave_pix->OnKeyPress = rtl::Bind(this, &F::DBM_chave_pixKeyPress);
    DBM_chave_pix->OnExit = rtl::Bind(this, &F::DBM_chave_pixExit);
    DBM_pix_qrcode->OnExit = rtl::Bind(this, &F::DBM_pix_qrcode_Exit);

    ckb_Sofisa_tipo_chave_pix->OnClick = rtl::Bind(this, &F::ckb_Sofisa_tipo_chave_pixPropertiesChange);
    edt_Sofisa_chave_pix->OnKeyPress = rtl::Bind(this, &F::edt_Sofisa_chave_pixKeyPress);
    edt_Sofisa_chave_pix->OnExit = rtl::Bind(this, &F::edt_Sofisa_chave_pixExit);

    // One event carries both the key's limit and the account fields' lock.
    ckb_Banrisul_tipo_chave_pix->OnClick = [this](rtl::TObject* Sender) {
        ckb_Barisul_tipo_chave_pixPropertiesChange(Sender);
        ckb_Banrisul_tipo_chave_pixClick(Sender);
    };
    edt_Banrisul_chave_pix->OnKeyPress = rtl::Bind(this, &F::edt_Banrisul_chave_pixKeyPress);
    edt_Banrisul_chave_pix->OnExit = rtl::Bind(this, &F::edt_Banrisul_chave_pixExit);
}

// ---- type change: the key's limit -------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::cxTipoChavePropertiesChange(rtl::TObject*) {
    memoChave->MaxLength = LimiteChave(cxTipoChave->ItemIndex());
    // Only a type the user picks in this editor drops the key typed for the
    // old one; a shown or defaulted row keeps its key.
    if (cxTipoChave->Focused() && MainTable && Editando(*MainTable)) MainTable->FieldByName("CHAVE_PIX").Clear();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::cxDBRG_tipo_chave_pixPropertiesChange(rtl::TObject*) {
    DBM_chave_pix->MaxLength = LimiteChave(cxDBRG_tipo_chave_pix->ItemIndex());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ckb_Sofisa_tipo_chave_pixPropertiesChange(rtl::TObject*) {
    edt_Sofisa_chave_pix->MaxLength = LimiteChave(ckb_Sofisa_tipo_chave_pix->ItemIndex());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ckb_Barisul_tipo_chave_pixPropertiesChange(rtl::TObject*) {
    edt_Banrisul_chave_pix->MaxLength = LimiteChave(ckb_Banrisul_tipo_chave_pix->ItemIndex());
}

// ---- key press ----------------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::FiltraTeclaChave(vcl::TDBRadioGroup* Tipo, vcl::TCustomEdit* Chave,
                                                         char32_t& Key) {
    const int tipo = Tipo->ItemIndex();
    if (tipo != 0 && tipo != 2) return;  // only phone and CPF/CNPJ are digits
    if (!DigitoChave(Key) && Key != 8) {
        Key = 0;
        return;
    }
    // A phone key carries the country prefix: the first digit typed gets
    // "+55" before it. Text set in code leaves the caret at the start, so it
    // goes back to the end, where the pressed digit belongs.
    const std::string texto = Chave->Text();
    if (tipo == 0 && texto.size() == 1 && DigitoChave(char32_t(static_cast<unsigned char>(texto[0])))) {
        Chave->SetText("+55" + texto);
        Chave->SetSelStart(rtl::Length(Chave->Text()));
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::memoChaveKeyPress(rtl::TObject*, char32_t& Key) {
    FiltraTeclaChave(cxTipoChave, memoChave, Key);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::DBM_chave_pixKeyPress(rtl::TObject*, char32_t& Key) {
    FiltraTeclaChave(cxDBRG_tipo_chave_pix, DBM_chave_pix, Key);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::edt_Sofisa_chave_pixKeyPress(rtl::TObject*, char32_t& Key) {
    FiltraTeclaChave(ckb_Sofisa_tipo_chave_pix, edt_Sofisa_chave_pix, Key);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::edt_Banrisul_chave_pixKeyPress(rtl::TObject*, char32_t& Key) {
    FiltraTeclaChave(ckb_Banrisul_tipo_chave_pix, edt_Banrisul_chave_pix, Key);
}

// ---- key exit -----------------------------------------------------------------------------------------

// The editors share the record's columns, so every exit (and the save and the
// supplier update) checks the record's type and key, whichever tab shows.
void TF_Titulo_Pagar_Detalhe_Modalidade::ConfereChavePix() {
    db::TQuery* m = MainTable;
    if (!m || !m->Active()) return;
    const std::string tipo = rtl::Trim(m->FieldByName("TIPO_CHAVE").AsString());
    const std::string chave = rtl::Trim(m->FieldByName("CHAVE_PIX").AsString());
    auto recusa = [](const std::string& texto) {
        vcl::MessageDlg(texto, vcl::mtError, {vcl::mbOK});
        rtl::Abort();
    };
    if (tipo == "02" && !chave.empty() && chave.find('@') == std::string::npos)
        recusa("O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar.");
    if (tipo == "03" && !chave.empty() && chave.size() != 14 && chave.size() != 11)
        recusa("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar.");
    AjustaCampo(m, "CHAVE_PIX", tipo == "02" || tipo == "04" ? MinusculasAparado : Maiusculas);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::DBM_chave_pixExit(rtl::TObject*) { ConfereChavePix(); }
void TF_Titulo_Pagar_Detalhe_Modalidade::memoChaveExit(rtl::TObject*) { ConfereChavePix(); }
void TF_Titulo_Pagar_Detalhe_Modalidade::edt_Sofisa_chave_pixExit(rtl::TObject*) { ConfereChavePix(); }
void TF_Titulo_Pagar_Detalhe_Modalidade::edt_Banrisul_chave_pixExit(rtl::TObject*) { ConfereChavePix(); }

// A BR Code keeps its letters as pasted: its CRC covers them as they are,
// and its lower-case domain ("br.gov.bcb.pix") would not survive upper
// case. Only the blanks and line breaks a paste brings at either end go.
void TF_Titulo_Pagar_Detalhe_Modalidade::DBM_pix_qrcode_Exit(rtl::TObject*) { AjustaCampo(MainTable, "PIX_QRCODE", Aparado); }

// ---- Banrisul: the account fields follow the key type -------------------------------------------------

// "Dados Bancários" (or no key type, or the PIX group off) pays into the
// account typed on the page; a key type pays to the key alone.
void TF_Titulo_Pagar_Detalhe_Modalidade::ckb_Banrisul_tipo_chave_pixClick(rtl::TObject*) {
    const int tipo = ckb_Banrisul_tipo_chave_pix->ItemIndex();
    const bool conta = !ckb_Banrisul_tipo_chave_pix->Enabled() || tipo < 0 || tipo == 4;
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{
             edtBanrisulBancoFornecedor, edtBanrisulAgenciaFornecedor, edtBanrisulDigitoAgenciaFornecedor,
             edtBanrisulContaCorrenteFornecedor, edtBanrisulDigitoContaCorrenteFornecedor})
        U_KORVA::HabilitaEdicao(c, conta);
    btnBanrisulBancoFornecedor->SetEnabled(conta);
}
