// Per-user ticks of a screen's check-box group, kept as an INI text.
#include <map>
#include <string>
#include <vector>

#include "db/Fields.h"
#include "db/Params.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "foundation/detail/Controles.h"
#include "rtl/CodePage.h"
#include "rtl/Exception.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "vcl/StdCtrls.h"

namespace U_KORVA {

using foundation_detail::Consulta;

namespace {

// Collects the check boxes that PercorreControles visits, in its order. The pointers are borrowed:
// callers use them at once and free nothing.
std::vector<vcl::TCheckBox*> CaixasMarcacao(vcl::TWinControl* GroupBox) {
    std::vector<vcl::TCheckBox*> caixas;
    foundation_detail::PercorreControles(GroupBox, [&](vcl::TControl* c) {
        if (auto* cb = dynamic_cast<vcl::TCheckBox*>(c)) caixas.push_back(cb);
    });
    return caixas;
}

// The "Checked" value of each section of an INI text, sections compared
// without case as INI files do; the first occurrence wins.
std::map<std::string, std::string> LeValoresMarcacao(const std::string& texto) {
    std::map<std::string, std::string> valores;
    rtl::TStringList linhas;
    linhas.SetText(texto);
    std::string secao;
    bool temSecao = false;
    for (int i = 0; i < linhas.Count(); ++i) {
        std::string l = rtl::Trim(linhas[i]);
        // Empty lines must go first, because front() and back() below need at least one character.
        if (l.empty() || l[0] == ';') continue;
        if (l.front() == '[' && l.back() == ']') {
            // Upper case makes the key independent of how the name was written;
            // CarregaPreferenciaUsuario upper-cases the control name the same way to find it.
            secao = rtl::UpperCase(rtl::Trim(l.substr(1, l.size() - 2)));
            temSecao = true;
            continue;
        }
        size_t igual = l.find('=');
        // A value ahead of the first section header belongs to no box and is dropped.
        if (!temSecao || igual == std::string::npos) continue;
        if (!rtl::SameText(rtl::Trim(l.substr(0, igual)), "Checked")) continue;
        valores.emplace(secao, rtl::Trim(l.substr(igual + 1)));
    }
    return valores;
}

}  // namespace

// Writes one section per box, named after the control, so renaming a control orphans its saved
// tick. The text replaces the whole stored preference for this user and Form, so two groups saved
// under one Form would overwrite each other.
void GravaPreferenciaUsuario(std::string_view Form, vcl::TWinControl* GroupBox) {
    std::string ini;
    for (vcl::TCheckBox* cb : CaixasMarcacao(GroupBox)) {
        if (!ini.empty()) ini += "\r\n";
        // A ticked box named A gives [A], then Checked=True, each on its own line.
        ini += "[" + cb->Name() + "]\r\nChecked=" + (cb->Checked() ? "True" : "False") + "\r\n";
    }
    // The blob holds ANSI bytes; the load reverses this with FromAnsi, so both sides must change
    // together.
    std::string ansi = rtl::ToAnsi(ini);

    Consulta q;
    // Update first, insert only when no row matched: the first save creates the row and later ones
    // reuse it. USER is the database session's user, not a parameter.
    for (const char* linha :
         {"BEGIN ", "  UPDATE KORVA.PREFERENCIA_USUARIO ", "     SET PREFERENCIA = :PREFERENCIA ",
          "   WHERE USERNAME = USER ", "     AND FORM = :FORM; ", " IF SQL%NOTFOUND THEN ",
          "   INSERT INTO KORVA.PREFERENCIA_USUARIO ( ", "     ID_PREFERENCIA_USUARIO, ", "     USERNAME, ",
          "     FORM, ", "     PREFERENCIA) ", "   VALUES ( ", "     KORVA.SQ_PREFERENCIA_USUARIO.NEXTVAL, ",
          "     USER, ", "     :FORM, ", "     :PREFERENCIA ", "   ); ", " END IF; ", "END; "})
        q.Linha(linha);
    q.ParamByName("FORM").SetAsString(Form);
    q.ParamByName("PREFERENCIA").SetAsBlob(rtl::Bytes(ansi.begin(), ansi.end()));
    q.ExecSQL();
}

// Without a stored row the text stays empty, no section is found and every box keeps its current
// state.
void CarregaPreferenciaUsuario(std::string_view Form, vcl::TWinControl* GroupBox) {
    Consulta q;
    q.Linha("SELECT P.PREFERENCIA ")
        .Linha("  FROM KORVA.PREFERENCIA_USUARIO P ")
        .Linha(" WHERE P.USERNAME = USER ")
        .Linha("   AND P.FORM = :FORM ");
    q.ParamByName("FORM").SetAsString(Form);
    q.Open();
    std::string texto;
    if (!q.IsEmpty()) {
        rtl::Bytes b = q.FieldByName("PREFERENCIA").AsBytes();
        texto = rtl::FromAnsi(std::string(b.begin(), b.end()));
    }
    // Read from memory: the same answer as through a temporary INI file.
    std::map<std::string, std::string> valores = LeValoresMarcacao(texto);
    for (vcl::TCheckBox* cb : CaixasMarcacao(GroupBox)) {
        auto it = valores.find(rtl::UpperCase(cb->Name()));
        // A box with no saved section, such as one added to the screen after the last save, is
        // left alone.
        if (it == valores.end()) continue;
        // The try sits inside the loop so that one unreadable value does not stop the boxes after
        // it.
        try {
            bool marcado = rtl::StrToBool(it->second);
            if (marcado != cb->Checked()) cb->SetChecked(marcado);
        } catch (const rtl::EConvertError&) {
            // A value that is no Boolean text leaves the box as designed.
        }
    }
}

}  // namespace U_KORVA
