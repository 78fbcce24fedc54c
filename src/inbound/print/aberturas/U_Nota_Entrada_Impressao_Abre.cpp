#include "inbound/print/aberturas/U_Nota_Entrada_Impressao_Abre.h"

#include <string>

#include "db/Query.h"
#include "inbound/print/U_Nota_Entrada_Impressao.h"
#include "inbound/print/U_Rel_Nota_Entrada_Unica.h"
#include "inbound/print/U_Relatorio_Recibo_Nota.h"
#include "inbound/xmlimport/U_Nota_Entrada_Novo.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

namespace U_Nota_Entrada_Impressao_Abre {
namespace {

// Runs `acao` with the workspace positioned on the invoice the clerk names;
// the workspace is released in every case.
template <class Acao>
void SobreNota(Acao&& acao) {
    std::string texto;
    if (!vcl::InputQuery("Nota de Entrada", "Sequencial da nota de entrada:", texto)) return;
    texto = rtl::Trim(texto);
    int sequencial = 0;
    if (!rtl::TryStrToInt(texto, sequencial) || sequencial <= 0) {
        vcl::Application->MessageBox("'" + texto + "' não é um valor inteiro válido", "Erro",
                                     vcl::MB_OK | vcl::MB_ICONERROR);
        return;
    }
    auto* area = vcl::CreateForm<TF_Nota_Entrada_Novo>(vcl::Application, F_Nota_Entrada_Novo);
    rtl::TAliveToken vivo = area->Alive();
    try {
        area->Show();
        area->btnLocalizaClick(area);
        if (area->Q_Nota_Entrada->Locate("SEQUENCIAL_NOTA_ENTRADA", sequencial))
            acao(*area->Q_Nota_Entrada);
        else
            vcl::Application->MessageBox("Nota de entrada " + texto + " não encontrada na lista das notas de entrada.",
                                         "Informação", vcl::MB_OK | vcl::MB_ICONINFORMATION);
    } catch (...) {
        if (vivo) area->Release();
        throw;
    }
    if (vivo) area->Release();
}

// A dialog made over the invoice record, shown modally and freed.
template <class T>
void Modal(db::TQuery& nota) {
    auto* d = vcl::CreateForm<T>(nullptr, &nota);
    rtl::TAliveToken vivo = d->Alive();
    try {
        d->ShowModal();
    } catch (...) {
        if (vivo) d->Free();
        throw;
    }
    if (vivo) d->Free();
}

}  // namespace

void Impressao() {
    SobreNota(Modal<TF_Nota_Entrada_Impressao>);
}

void Recibo() {
    SobreNota([](db::TQuery& nota) {
        auto* r = new TF_Relatorio_Recibo_Nota(nullptr);
        try {
            r->AbreNota(nota.FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsFloat());
            r->Preview();
        } catch (...) {
            r->Free();
            throw;
        }
        r->Free();
    });
}

void NotaUnica() {
    SobreNota(Modal<TF_Rel_Nota_Entrada_Unica>);
}

}  // namespace U_Nota_Entrada_Impressao_Abre
