#pragma once
// The TX2 text: lines of "field=value" between the opening and closing lines
// of groups, one document after the other, with control lines ("Formato=tx2",
// "NumLote=", "ignorarmodo=true") and instruction lines (printer, e-mail)
// that are not layout fields. The reader checks the grammar against the
// marker words of the kind and refuses a malformed text naming its line.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "edoc/Layout.h"
#include "rtl/Exception.h"

namespace edoc {

// A text the components refuse: malformed TX2, a field the layout does not
// have, a wrong access key. Linha() is the text's line (0 when none).
class ETx2 : public rtl::Exception {
public:
    ETx2(std::string message, int line) : Exception(std::move(message)), line_(line) {}
    const char* ClassName() const noexcept override { return "ETx2"; }
    int Linha() const noexcept { return line_; }

private:
    int line_;
};
// "Linha N: " + message.
[[noreturn]] void ErroTx2(int linha, const std::string& mensagem);

struct TCampoTx2 {
    std::string nome;
    std::string valor;  // a layout field's as the layouts take it (TextoDoLeiaute)
    int linha = 0;
    int escrito = 0;  // characters of a layout field's value as the text wrote it
};

struct TGrupoLido {
    const TGrupoTx2* grupo = nullptr;
    int linha = 0;
    // Fields and inner groups in the order of the text.
    struct TEntrada {
        TCampoTx2 campo;
        std::unique_ptr<TGrupoLido> filho;  // set for an inner group
    };
    std::vector<TEntrada> entradas;
};

struct TDocumentoTx2 {
    std::unique_ptr<TGrupoLido> raiz;  // the document's own group; the kind's other groups inside
    std::vector<TCampoTx2> instrucoes;
};

struct TTextoTx2 {
    TTipoDocumento tipo = TTipoDocumento::NFe;
    std::vector<TDocumentoTx2> documentos;
    std::string numLote;      // "NumLote=" when given
    bool ignorarModo = false;  // "ignorarmodo=true"
};

// Free text as the layouts' text type takes it (Latin-1 only): typographic
// dashes, quotes, the ellipsis, Unicode spaces and the tab folded to their
// plain form, the euro sign to "EUR", any other character beyond Latin-1
// (and malformed UTF-8) dropped, the ends trimmed. Accents stay.
std::string TextoDoLeiaute(std::string_view texto);
// A text folded so (`dobrado`) whose element takes at most `maximo`
// characters: when the text as written fitted (`escrito` characters) and the
// plain forms took it past the maximum, it is cut back to it, without the
// blank the cut may leave at its end. A text written too long is left as it
// is, for the schema to refuse; so is every text when `maximo` is 0.
std::string NoMaximo(std::string dobrado, int escrito, int maximo);

// Reads the text of one kind. ETx2 names the line of an unknown marker, a
// group that is not closed or closed out of turn, a group out of place, a
// field outside any group, a line without "=", text that is not UTF-8.
TTextoTx2 LerTx2(std::string_view texto, TTipoDocumento tipo);

}  // namespace edoc
