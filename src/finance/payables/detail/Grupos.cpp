#include "finance/payables/detail/Grupos.h"

#include <memory>

#include "vcl/DBCtrls.h"

namespace payables_detail {

namespace {
struct Estado {
    int recarga = 0;  // the group is following its field
    int escolha = 0;  // the group is writing the user's pick into the field
};
// Counts while the call runs, also when it throws (a handler's abort).
template <class Fn>
void Durante(int& contador, const Fn& fn) {
    ++contador;
    try {
        fn();
    } catch (...) {
        --contador;
        throw;
    }
    --contador;
}
}  // namespace

void CliqueSoNaEscolha(vcl::TDBRadioGroup& grupo) {
    auto estado = std::make_shared<Estado>();
    vcl::TFieldDataLink& link = grupo.DataLink();
    link.OnUpdateData = [estado, grava = link.OnUpdateData] { Durante(estado->escolha, grava); };
    link.OnDataChange = [estado, recarrega = link.OnDataChange] {
        if (estado->escolha > 0)
            recarrega();
        else
            Durante(estado->recarga, recarrega);
    };
    grupo.OnClick = [estado, clique = grupo.OnClick](rtl::TObject* sender) {
        if (estado->recarga == 0 && clique) clique(sender);
    };
}

}  // namespace payables_detail
