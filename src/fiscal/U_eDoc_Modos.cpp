// The manager-server screen's emission-mode lists: the CT-e tabs' modes and
// their codes, and the NF-e modes with the company's national contingency;
// the server this screen's mode operations reach.
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_eDoc.h"
#include "net/IdHTTP.h"
#include "rtl/Variant.h"
#include "vcl/StdCtrls.h"

namespace {

void CarregaModos(TF_eDoc& tela, double empresa, std::initializer_list<std::string> modos) {
    tela.comboModo->Items.Clear();
    for (const std::string& m : modos) tela.comboModo->Items.Add(m);
    tela.comboModo->SetItemIndex(0);
    tela.comboModo->Tag = 0;
    tela.vPermiteContigenciaFSDA = tela.PermiteContingenciaFSDA(empresa);
    tela.DesabilitarItemCombo(tela.comboModo, 1, true);
}

}  // namespace

void TF_eDoc::carregarModosCTe() { CarregaModos(*this, EmpresaAtiva(), {"Normal", "FS-DA", "SVC-RS", "SVC-SP"}); }

void TF_eDoc::prepararEntradaNFe() {
    configurarManagerEdoc(rtl::Variant::Null());
    VerificaVencimentoCertificado("nfe");
    carregarMotivosDaEmpresa();
    carregarModosNFe();
}

void TF_eDoc::carregarModosNFe() {
    U_eDoc_Comum::ReabreParaEmpresa(*Q_Parametros, EmpresaAtiva());
    const std::string svc = Q_Parametros->IsEmpty() ? std::string("SVC-RS") : Q_Parametros->FieldByName("SVC").AsString();
    CarregaModos(*this, EmpresaAtiva(), {"Normal", "FS-DA", svc, "EPEC"});
}

void TF_eDoc::formaEmissaoCTe(TFormaEmissao& forma) {
    static const std::pair<short, const char*> modos[] = {{1, "Normal"}, {5, "FS-DA"}, {7, "SVC-RS"}, {8, "SVC-SP"}};
    const int i = comboModo->ItemIndex();
    const auto& m = i >= 0 && i < 4 ? modos[i] : modos[0];
    forma.codigo = m.first;
    forma.descricao = m.second;
    forma.MotivoContingencia = motivoContingencia();
}

void TF_eDoc::prepararServidorManager() {
    if (ServerURL.empty()) configurarManagerEdoc(rtl::Variant::Null());
}
