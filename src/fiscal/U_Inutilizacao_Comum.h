#pragma once
// What the two number-voiding dialogs (NF-e/NFS-e and CT-e) share: the
// dialog's frame, its entry fields, the list of accepted voidings and the
// refusal of a server answer.
#include <initializer_list>
#include <string>
#include <utility>

class TF_DetailGrid5;
namespace db {
class TDataSource;
}
namespace vcl {
class TDBEdit;
class TDBGrid;
}  // namespace vcl

namespace U_Inutilizacao_Comum {

// Caption, size and the save button as "&Inutilizar"; the "new" button hidden.
void PreparaDialogo(TF_DetailGrid5& dialogo, const std::string& titulo, int altura);
// A labelled data edit of the entry at (esquerda, topo).
vcl::TDBEdit* Campo(TF_DetailGrid5& dialogo, db::TDataSource* entrada, const char* nome, const char* titulo,
                    const char* coluna, int esquerda, int topo, int largura);
// The read-only list of voidings with the common columns and `extras`.
vcl::TDBGrid* Lista(TF_DetailGrid5& dialogo, db::TDataSource* lista, int topo, int altura,
                    std::initializer_list<std::pair<const char*, const char*>> extras);
// The answer's text after its second "," raised as the error.
[[noreturn]] void RecusaResposta(const std::string& resposta);

}  // namespace U_Inutilizacao_Comum
