// The freight screens as the invoiced-notes screen opens them.
#include "foundation/Aberturas.h"
#include "foundation/aberturas/Fretes.h"
#include "freight/bills/U_Fretes_CTRC.h"
#include "freight/bills/U_GerarFrete.h"
#include "rtl/Classes.h"
#include "vcl/Forms.h"

FAT_REGISTRO_ABERTURAS(freight) {
    Aberturas::Registra<Aberturas::TF_GerarFrete>([](const Aberturas::TContextoGerarFrete& contexto) {
        auto* f = vcl::CreateForm<::TF_GerarFrete>(vcl::Application, F_GerarFrete);
        rtl::TFreeOnExit<::TF_GerarFrete> libera(f);
        f->Contexto = contexto;
        f->ShowModal();
    });
    Aberturas::Registra<Aberturas::TF_Fretes_CTRC_Romaneio>(
        [](double romaneio, double empresa, rtl::TDateTime inicio, rtl::TDateTime fim) {
            U_Fretes_CTRC::AbreRomaneio(romaneio, empresa, inicio, fim);
        });
}
