#pragma once
// The layouts the components convert TX2 text into. What is kept as data per
// layout (layouts/*.cpp) is only what the official schemas do not say: the
// TX2 marker words of each group, the element each group fills, and for each
// range of the layout's field ids the XML group where fields of that range
// live. Where a field goes inside that group, the element order, nesting,
// repetition and choices come from the schema itself (Schema.h), read once
// per layout from the schema folder.
#include <cstddef>
#include <string>
#include <string_view>

namespace edoc {

enum class TTipoDocumento { NFe, CTe, MDFe };

// One TX2 group: its opening and closing lines, the group it must sit in
// (empty: the document's own level) and its base, the path (below the root
// element) that the group shares with its enclosing groups. Elements along
// the base are reused; a repeatable element below it is new for every
// occurrence of the group.
struct TGrupoTx2 {
    const char* nome;
    const char* abre;
    const char* fecha;
    const char* pai;
    const char* base;
    bool documento = false;  // the group that opens a document
};

// Field ids from `de` to `ate` (inclusive) live under `ancora` (a path below
// the root element); `grupo`, when set, limits the range to fields of that
// TX2 group; `elemento`, when set, is the element's name in this layout
// where the text keeps an older layout's name for the field. The first matching range wins, so narrow ranges come first.
// Ids are letters, a number and an optional suffix ("B25c", "rodo_13", "609"):
// an upper bound without a suffix takes every suffix of its number.
struct TFaixaIds {
    const char* de;
    const char* ate;
    const char* ancora;
    const char* grupo = nullptr;
    const char* elemento = nullptr;
};

// A field written without an id ("idLote", "versao" of the MDF-e batch).
struct TCampoSemId {
    const char* nome;
    const char* caminho;  // below the root; "@name" for an attribute
};

struct TLeiaute {
    TTipoDocumento tipo;
    const char* versao;       // "4.00"
    const char* pasta;        // folder of the schemas below the schema folder
    const char* esquema;      // schema file of the document
    const char* raiz;         // root element the text converts into
    const char* esquemaLote;  // schema of the batch envelope (NF-e), or empty
    const char* modalCaminho;  // where the modal part stands (below the root), or empty
    const char* modalEsquema;
    const char* modalRaiz;
    const TGrupoTx2* grupos;
    size_t nGrupos;
    const TFaixaIds* faixas;
    size_t nFaixas;
    // Ranges of this version alone, looked at before the shared ones.
    const TFaixaIds* faixasProprias;
    size_t nFaixasProprias;
    const TCampoSemId* semId;
    size_t nSemId;

    const TGrupoTx2* Grupo(std::string_view nome) const;
};

// The layout of a kind and version ("4.00", "3.10", "3.00"), null when none.
const TLeiaute* LeiautePara(TTipoDocumento tipo, std::string_view versao);
// Every layout of a kind (the TX2 vocabulary is shared by its versions).
const TLeiaute& LeiautePadrao(TTipoDocumento tipo);

// "NF-e", "CT-e", "MDF-e".
const char* NomeTipo(TTipoDocumento tipo);

// Instruction lines of the text that are not layout fields (printer, e-mail).
bool EhInstrucao(std::string_view nome);

}  // namespace edoc
