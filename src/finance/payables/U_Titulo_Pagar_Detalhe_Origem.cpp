// The origin of the payable title: the items of the origin group and the
// rules that restrict them.
#include <string>

#include "db/Query.h"
#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "finance/payables/detail/Consultas.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Graphics.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

namespace {

struct Origem {
    const char* Caption;
    const char* Valor;
    bool Academico;  // listed only with academic use
};
const Origem kOrigens[] = {{"Notas de Entradas", "M", false}, {"Contratos", "T", false},   {"Adiantamento", "A", false},
                           {"Outras Despesas", "D", false},   {"Previsões", "P", false},   {"Acadêmico", "C", true},
                           {"Conversão", "O", false},         {"Folha Pagamento", "L", false}};

}  // namespace

void TF_Titulo_Pagar_Detalhe::PreencheOrigens() {
    const bool academico = payables_detail::Configuracao("utiliza_academico") == "1";
    RG_Origem->Items.Clear();
    RG_Origem->Values.Clear();
    for (const Origem& o : kOrigens) {
        if (o.Academico && !academico) continue;
        RG_Origem->Items.Add(o.Caption);
        RG_Origem->Values.Add(o.Valor);
    }
}

int TF_Titulo_Pagar_Detalhe::IndiceOrigem(const std::string& Origem) const {
    for (int i = 0; i < RG_Origem->Values.Count(); ++i)
        if (RG_Origem->Values[i] == Origem) return i;
    return -1;
}

void TF_Titulo_Pagar_Detalhe::desabilita_origem_avulso() {
    if (!F_Titulo_Pagar || !F_Titulo_Pagar->Showing() || !MainTable) return;
    const std::string origem = Titulo().FieldByName("ORIGEM").AsString();
    if (origem != "D" && origem != "P") return;
    for (int i : {0, 1, 2, 4, 5, 6}) RG_Origem->SetItemEnabled(i, false);
    RG_Origem->SetItemEnabled(3, true);
}

void TF_Titulo_Pagar_Detalhe::habilita_origem_previsao() {
    if (!MainTable || Titulo().State() != db::dsEdit) return;
    const std::string situacao = Titulo().FieldByName("SITUACAO_APROVACAO").AsString();
    if (RG_Origem->Value() != "P" || (situacao != "N" && situacao != "V")) return;
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{DBDateEdit2, DBDateEdit3, DBEdit7, DBEdit1, DBEdit15}) {
        c->SetEnabled(true);
        c->Color = vcl::clWindow;
    }
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{B_Especie, b_adiciona, b_modifica, b_exclui})
        c->SetEnabled(true);
    edmObservacao->ReadOnly = false;
    edmObservacaoPagEletronico->ReadOnly = false;
    RG_Origem->SetEnabled(true);
    for (int i = 0; i <= 6; ++i) RG_Origem->SetItemEnabled(i, i == 3);
}

void TF_Titulo_Pagar_Detalhe::LayoutPaineisMoeda() {}
void TF_Titulo_Pagar_Detalhe::LayoutAbaNotaEntrada() {}
void TF_Titulo_Pagar_Detalhe::LayoutAbaConversao() {}
void TF_Titulo_Pagar_Detalhe::LayoutAbaTitulosAdiantamento() {}
