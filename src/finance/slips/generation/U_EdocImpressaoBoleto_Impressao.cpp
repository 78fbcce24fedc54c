// Stored slips back to the user: one title's newest slip shown or printed,
// and a list of slips merged into one document, shown or printed by the
// user's own preference.
#include <string>

#include "db/Query.h"
#include "finance/slips/generation/U_EdocImpressaoBoleto.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

void TF_eDocImpressaoBoleto::FormShow(rtl::TObject*) { ObservacaoDiasProtesto = 0; }

bool U_EdocImpressaoBoleto::ImprimeBoletoGuardado(rtl::TComponent* Dono, double Empresa, double SequencialTitulo,
                                                  bool Visualizar, bool PelaTelaTituloReceber) {
    TF_eDocImpressaoBoleto* boleto = nullptr;
    vcl::CreateForm<TF_eDocImpressaoBoleto>(Dono, boleto);
    struct Libera {
        TF_eDocImpressaoBoleto* f;
        ~Libera() { f->Free(); }
    } libera{boleto};
    boleto->ImpressaoBoletoPelaTelaTituloReceber = PelaTelaTituloReceber;
    boleto->Empresa = Empresa;
    return boleto->ImprimeBoletoGerado(SequencialTitulo, Visualizar);
}

void U_EdocImpressaoBoleto::ExigeBoletoEntregue(bool Entregue) {
    if (!Entregue) throw rtl::Exception("Erro Impressão de Boleto: não foi possível visualizar ou imprimir o boleto");
}

bool TF_eDocImpressaoBoleto::ImprimeBoletoGerado(double SequencialTitulo, bool Visualizar) {
    try {
        const std::string caminho = carregarBoleto(SequencialTitulo);
        if (caminho.empty()) return false;
        // An opener or spooler that cannot be started has shown nothing.
        return Visualizar ? U_KORVA::AbreArquivo(caminho) : U_KORVA::ImprimeArquivo(caminho);
    } catch (...) {
        return false;
    }
}

bool TF_eDocImpressaoBoleto::ImprimeBoletosGerados(const rtl::TStringList& Boletos) {
    try {
        db::TQuery q(nullptr);
        q.SetDatabaseName("data_base");
        q.SQL().Add("select MODO_EMISSAO_DOCUMENTO_EDOC   ");
        q.SQL().Add("  from korva_rh.funcionario f        ");
        q.SQL().Add(" where trim(f.username) = trim(user) ");
        q.Open();
        const bool somenteVisualiza = !q.IsEmpty() && q.FieldByName("MODO_EMISSAO_DOCUMENTO_EDOC").AsString() == "V";
        q.Close();
        if (Boletos.Count() == 0) {
            if (ImpressaoBoletoPelaTelaTituloReceber) return false;
            vcl::MessageDlg("Nenhum Boleto a Ser Impresso!", vcl::mtInformation, {vcl::mbOK});
            return true;
        }
        const std::string mesclado = U_KORVA::MesclaPDFs(Boletos, "Merge.pdf");
        // An opener or spooler that cannot be started has shown nothing.
        return somenteVisualiza || Imprimir == 0 ? U_KORVA::AbreArquivo(mesclado) : U_KORVA::ImprimeArquivo(mesclado);
    } catch (...) {
        return false;
    }
}
