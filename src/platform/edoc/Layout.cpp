#include "edoc/Layout.h"

#include "edoc/layouts/Layouts.h"
#include "rtl/Strings.h"

namespace edoc {

const TGrupoTx2* TLeiaute::Grupo(std::string_view nome) const {
    for (size_t i = 0; i < nGrupos; ++i)
        if (nome == grupos[i].nome) return &grupos[i];
    return nullptr;
}

const TLeiaute* LeiautePara(TTipoDocumento tipo, std::string_view versao) {
    for (const TLeiaute* l : {&layouts::kNFe400, &layouts::kNFe310, &layouts::kCTe400, &layouts::kMDFe300})
        if (l->tipo == tipo && versao == l->versao) return l;
    return nullptr;
}

const TLeiaute& LeiautePadrao(TTipoDocumento tipo) {
    switch (tipo) {
        case TTipoDocumento::CTe: return layouts::kCTe400;
        case TTipoDocumento::MDFe: return layouts::kMDFe300;
        case TTipoDocumento::NFe: break;
    }
    return layouts::kNFe400;
}

const char* NomeTipo(TTipoDocumento t) {
    switch (t) {
        case TTipoDocumento::CTe: return "CT-e";
        case TTipoDocumento::MDFe: return "MDF-e";
        case TTipoDocumento::NFe: break;
    }
    return "NF-e";
}

bool EhInstrucao(std::string_view nome) {
    for (const char* i : {"Impressora", "EmailDestinatario", "EmailCC", "EmailCCo", "Assunto", "Texto", "AnexaPDF"})
        if (rtl::SameText(nome, i)) return true;
    return false;
}

}  // namespace edoc
