// The print exports: one C symbol per layout routine that exists, each a
// plain forwarder, also entered in the module's name table with its
// parameter list, so that the module's own screens find it by its
// configured name and only when it takes the arguments they pass.
//
// To export a layout, add one line below, e.g.
//   FAT_PRINT_EXPORT(ex_impressao_nota_saida_holvar, (TF_Nota_Faturada** f), ImpressaoNotaSaidaHolvar(f))
// (a certificate or guide layout takes (TF_Rel_Nota_Avulsa_Certificado_Inspecao** f))
// and its name to exports.map. A layout that does not exist yet is not
// exported: its configured name then ends in the caller's message.
#include "boundary/U_Impressao.h"
#include "billing/U_nota_faturada.h"
#include "printlayouts/outbound/U_ImpressaoNotaSaidaFentira.h"
#include "printlayouts/outbound/U_ImpressaoNotaSaidaTebrin.h"
#include "printlayouts/outbound/U_Impressao_Nota_Saida_Vantor.h"
#include "printlayouts/outbound/U_Impressao_Nota_Saida_Vantor_Bexlun.h"
#include "printlayouts/outbound/U_Impressao_Nota_Saida_Vantor_Continuo.h"
#include "printlayouts/outbound/U_Impressao_Nota_Saida_Vantor_Dovrak.h"
#include "printlayouts/outbound/U_Impressao_Nota_Saida_Vantor_Selvor.h"
#include "printlayouts/outbound/U_Impressao_Nota_Saida_Vantor_Trondel.h"
#include "printlayouts/outbound/U_Impressao_Nota_Saida_Velquin.h"
#include "printlayouts/outbound/U_Impressao_Nota_Saida_Nemtra.h"
#include "printlayouts/outbound/U_Impressao_Nota_Saida_NemtraNorte.h"
#include "printlayouts/outbound/U_Impressao_Nota_Saida_Osmira.h"
#include "printlayouts/outbound/U_Impressao_Nota_Saida_Quendral.h"
#include "printlayouts/outbound/U_Impressao_Nota_Saida_Zendor.h"
#include "printlayouts/bankslips/U_Impressao_Boleto_Osmira.h"
#include "printlayouts/bankslips/U_Imprime_Boletos_Nota_Saida_Banco_do_Brasil.h"
#include "printlayouts/bankslips/U_Imprime_Boletos_Nota_Saida_Bradesco.h"
#include "printlayouts/bankslips/U_Imprime_Boletos_Nota_Saida_Credinosp.h"
#include "printlayouts/bankslips/U_Imprime_Boletos_Nota_Saida_Real.h"
#include "printlayouts/certificates/Layouts.h"
#include "printlayouts/duplicatas/U_Impressao_Duplicata_Brastel.h"
#include "printlayouts/duplicatas/U_Impressao_Duplicata_Corvane.h"
#include "printlayouts/duplicatas/U_Impressao_Duplicata_Holvar.h"
#include "printlayouts/duplicatas/U_Impressao_Duplicata_Osmira.h"
#include "printlayouts/duplicatas/U_Impressao_Duplicata_Quendral.h"
#include "printlayouts/manualinvoices/U_ImpressaoNotaAvulsaFentira.h"
#include "printlayouts/manualinvoices/U_ImpressaoNotaAvulsaKelmorDrossel.h"
#include "printlayouts/manualinvoices/U_ImpressaoNotaAvulsaTebrin.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Corvane.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Nemtra.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_NemtraNorte.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Ulvira.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Grevik.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Holvar.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Mirvak.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Oskel.h"
#include "printlayouts/manualinvoices/U_ImpressaoNotaAvulsaHolvarNovo.h"
// Manual invoices: products and services areas, Lomeva.
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Lomeva.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Parvel.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Brastel.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Osmira.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Saphen.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Sarvik.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Vantor.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Vantor_Bexlun.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Vantor_Continuo.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Vantor_Dovrak.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Vantor_Selvor.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Vantor_Trondel.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Velquin.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Wolmek.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Zendor.h"
#include "printlayouts/returns/U_ImpressaoNotaDevolucaoFentira.h"
#include "printlayouts/returns/U_ImpressaoNotaDevolucaoHolvarNovo.h"
#include "printlayouts/returns/U_ImpressaoNotaDevolucaoTebrin.h"
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Brastel.h"
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Grevik.h"
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Holvar.h"
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Lomevo.h"
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Mirvak.h"
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_NemtraNorte.h"
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Oskel.h"
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Osmira.h"
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Parvel.h"
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Sarvik.h"
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Vantor.h"
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Vantor_Bexlun.h"
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Vantor_Continuo.h"
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Vantor_Dovrak.h"
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Vantor_Selvor.h"
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Vantor_Trondel.h"
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Zendor.h"

// The parameter list and the call each arrive as one macro argument, because their commas sit
// inside parentheses. The stringised name in the table is therefore spelled exactly like the C
// symbol, and &nome carries the function's type along with its address. The comma expression drops
// whatever RegistraExportacao returns and yields true, so the constant exists only to make the
// registration run while the library's globals are initialised. The constant's name is built from
// the export's, and it sits in an unnamed namespace. Using one export name twice here does not
// compile, since both the function and the constant would be defined again.
#define FAT_PRINT_EXPORT(nome, parametros, chamada)                                                   \
    extern "C" __attribute__((visibility("default"))) void nome parametros { chamada; }              \
    namespace {                                                                                       \
    const bool registra_##nome = (U_Impressao::RegistraExportacao(#nome, &nome), true);              \
    }

// Return invoices: the host's return screen and its text-printing component.
#define FAT_RETURN_ARGS (rtl::TComponent * tela, rdprint::TRDprint * rd)
// This entry defines void ex_impressao_nota_devolucao_osmira(rtl::TComponent* tela,
// rdprint::TRDprint* rd), whose body is the call on the second line, and registers it under the
// text "ex_impressao_nota_devolucao_osmira". The call can use tela and rd only because
// FAT_RETURN_ARGS declares parameters with those names, so renaming one there breaks each entry
// that uses the list. The export name and the routine's name are independent: the two Dovrak
// spellings below forward to the same routine. Callers look up the first argument, so changing it
// changes what a configuration must say, while the routine behind it can be replaced freely.
FAT_PRINT_EXPORT(ex_impressao_nota_devolucao_osmira, FAT_RETURN_ARGS,
                 U_Impressao_Nota_Devolucao_Osmira::ImpressaoNotaDevolucaoOsmira(tela, rd))
FAT_PRINT_EXPORT(ex_ImpressaoNotaDevolucaoFentira, FAT_RETURN_ARGS,
                 U_ImpressaoNotaDevolucaoFentira::ImpressaoNotaDevolucaoFentira(tela, rd))
FAT_PRINT_EXPORT(ex_impressao_nota_devolucao_nemtranorte, FAT_RETURN_ARGS,
                 U_Impressao_Nota_Devolucao_NemtraNorte::ImpressaoNotaDevolucaoNemtraNorte(tela, rd))
FAT_PRINT_EXPORT(ex_impressao_nota_devolucao_grevik, FAT_RETURN_ARGS,
                 U_Impressao_Nota_Devolucao_Grevik::ImpressaoNotaDevolucaoGrevik(tela, rd))
FAT_PRINT_EXPORT(ex_impressao_nota_devolucao_holvar, FAT_RETURN_ARGS,
                 U_Impressao_Nota_Devolucao_Holvar::ImpressaoNotaDevolucaoHolvar(tela, rd))
FAT_PRINT_EXPORT(ex_ImpressaoNotaDevolucaoHolvarNovo, FAT_RETURN_ARGS,
                 U_ImpressaoNotaDevolucaoHolvarNovo::ImpressaoNotaDevolucaoHolvarNovo(tela, rd))
FAT_PRINT_EXPORT(ex_impressao_nota_devolucao_vantor_selvor, FAT_RETURN_ARGS,
                 U_Impressao_Nota_Devolucao_Vantor_Selvor::ImpressaoNotaDevolucaoVantorSelvor(tela, rd))
// The host's configurations spell the Dovrak export both ways.
FAT_PRINT_EXPORT(ex_impressao_nota_devolucao_vantor_dovark, FAT_RETURN_ARGS,
                 U_Impressao_Nota_Devolucao_Vantor_Dovrak::ImpressaoNotaDevolucaoVantorDovrak(tela, rd))
FAT_PRINT_EXPORT(ex_impressao_nota_devolucao_vantor_dovrak, FAT_RETURN_ARGS,
                 U_Impressao_Nota_Devolucao_Vantor_Dovrak::ImpressaoNotaDevolucaoVantorDovrak(tela, rd))
FAT_PRINT_EXPORT(ex_impressao_nota_devolucao_vantor, FAT_RETURN_ARGS,
                 U_Impressao_Nota_Devolucao_Vantor::ImpressaoNotaDevolucaoVantor(tela, rd))
FAT_PRINT_EXPORT(ex_impressao_nota_devolucao_vantor_continuo, FAT_RETURN_ARGS,
                 U_Impressao_Nota_Devolucao_Vantor_Continuo::ImpressaoNotaDevolucaoVantorContinuo(tela, rd))
FAT_PRINT_EXPORT(ex_impressao_nota_devolucao_vantor_trondel, FAT_RETURN_ARGS,
                 U_Impressao_Nota_Devolucao_Vantor_Trondel::ImpressaoNotaDevolucaoVantorTrondel(tela, rd))
FAT_PRINT_EXPORT(ex_impressao_nota_devolucao_vantor_bexlun, FAT_RETURN_ARGS,
                 U_Impressao_Nota_Devolucao_Vantor_Bexlun::ImpressaoNotaDevolucaoVantorBexlun(tela, rd))
FAT_PRINT_EXPORT(ex_impressao_nota_devolucao_lomevo, FAT_RETURN_ARGS,
                 U_Impressao_Nota_Devolucao_Lomevo::ImpressaoNotaDevolucaoLomevo(tela, rd))
FAT_PRINT_EXPORT(ex_impressao_nota_devolucao_brastel, FAT_RETURN_ARGS,
                 U_Impressao_Nota_Devolucao_Brastel::ImpressaoNotaDevolucaoBrastel(tela, rd))
FAT_PRINT_EXPORT(ex_impressao_nota_devolucao_mirvak, FAT_RETURN_ARGS,
                 U_Impressao_Nota_Devolucao_Mirvak::ImpressaoNotaDevolucaoMirvak(tela, rd))
FAT_PRINT_EXPORT(ex_impressao_nota_devolucao_oskel, FAT_RETURN_ARGS,
                 U_Impressao_Nota_Devolucao_Oskel::ImpressaoNotaDevolucaoOskel(tela, rd))
FAT_PRINT_EXPORT(ex_impressao_nota_devolucao_zendor, FAT_RETURN_ARGS,
                 U_Impressao_Nota_Devolucao_Zendor::ImpressaoNotaDevolucaoZendor(tela, rd))
FAT_PRINT_EXPORT(ex_impressao_nota_devolucao_parvel, FAT_RETURN_ARGS,
                 U_Impressao_Nota_Devolucao_Parvel::ImpressaoNotaDevolucaoParvel(tela, rd))
FAT_PRINT_EXPORT(ex_ImpressaoNotaDevolucaoTebrin, FAT_RETURN_ARGS,
                 U_ImpressaoNotaDevolucaoTebrin::ImpressaoNotaDevolucaoTebrin(tela, rd))
FAT_PRINT_EXPORT(ex_impressao_nota_devolucao_sarvik, FAT_RETURN_ARGS,
                 U_Impressao_Nota_Devolucao_Sarvik::ImpressaoNotaDevolucaoSarvik(tela, rd))

// Manual invoices: the host's manual-invoice screen and its text-printing
// component.
#define FAT_MANUAL_ARGS (rtl::TComponent * tela, rdprint::TRDprint * rd)
FAT_PRINT_EXPORT(ex_impressao_nota_avulsa_vantor, FAT_MANUAL_ARGS,
                 U_Impressao_Nota_Avulsa_Vantor::ImpressaoNotaAvulsaVantor(tela, rd))
FAT_PRINT_EXPORT(ex_impressao_nota_avulsa_vantor_selvor, FAT_MANUAL_ARGS,
                 U_Impressao_Nota_Avulsa_Vantor_Selvor::ImpressaoNotaAvulsaVantorSelvor(tela, rd))
FAT_PRINT_EXPORT(ex_impressao_nota_avulsa_vantor_dovrak, FAT_MANUAL_ARGS,
                 U_Impressao_Nota_Avulsa_Vantor_Dovrak::ImpressaoNotaAvulsaVantorDovrak(tela, rd))
FAT_PRINT_EXPORT(ex_ImpressaoNotaAvulsaFentira, FAT_MANUAL_ARGS,
                 U_ImpressaoNotaAvulsaFentira::ImpressaoNotaAvulsaFentira(tela, rd))
FAT_PRINT_EXPORT(ex_impressao_nota_avulsa_vantor_continuo, FAT_MANUAL_ARGS,
                 U_Impressao_Nota_Avulsa_Vantor_Continuo::ImpressaoNotaAvulsaVantorContinuo(tela, rd))
FAT_PRINT_EXPORT(ex_impressao_nota_avulsa_vantor_trondel, FAT_MANUAL_ARGS,
                 U_Impressao_Nota_Avulsa_Vantor_Trondel::ImpressaoNotaAvulsaVantorTrondel(tela, rd))
FAT_PRINT_EXPORT(ex_impressao_nota_avulsa_vantor_bexlun, FAT_MANUAL_ARGS,
                 U_Impressao_Nota_Avulsa_Vantor_Bexlun::ImpressaoNotaAvulsaVantorBexlun(tela, rd))
FAT_PRINT_EXPORT(ex_impressao_nota_avulsa_wolmek, FAT_MANUAL_ARGS,
                 U_Impressao_Nota_Avulsa_Wolmek::ImpressaoNotaAvulsaWolmek(tela, rd))
FAT_PRINT_EXPORT(ex_impressao_nota_avulsa_zendor, FAT_MANUAL_ARGS,
                 U_Impressao_Nota_Avulsa_Zendor::ImpressaoNotaAvulsaZendor(tela, rd))
FAT_PRINT_EXPORT(ex_ImpressaoNotaAvulsaTebrin, FAT_MANUAL_ARGS,
                 U_ImpressaoNotaAvulsaTebrin::ImpressaoNotaAvulsaTebrin(tela, rd))
FAT_PRINT_EXPORT(ex_impressao_nota_avulsa_velquin, FAT_MANUAL_ARGS,
                 U_Impressao_Nota_Avulsa_Velquin::ImpressaoNotaAvulsaVelquin(tela, rd))
FAT_PRINT_EXPORT(ex_impressao_nota_avulsa_nemtranorte, FAT_MANUAL_ARGS,
                 U_Impressao_Nota_Avulsa_NemtraNorte::ImpressaoNotaAvulsaNemtraNorte(tela, rd))
FAT_PRINT_EXPORT(ex_impressao_nota_avulsa_nemtra, FAT_MANUAL_ARGS,
                 U_Impressao_Nota_Avulsa_Nemtra::ImpressaoNotaAvulsaNemtra(tela, rd))
FAT_PRINT_EXPORT(ex_impressao_nota_avulsa_corvane, FAT_MANUAL_ARGS,
                 U_Impressao_Nota_Avulsa_Corvane::ImpressaoNotaAvulsaCorvane(tela, rd))
FAT_PRINT_EXPORT(ex_ImpressaoNotaAvulsaKelmorDrossel, FAT_MANUAL_ARGS,
                 U_ImpressaoNotaAvulsaKelmorDrossel::ImpressaoNotaAvulsaKelmorDrossel(tela, rd))
FAT_PRINT_EXPORT(ex_impressao_nota_avulsa_ulvira, FAT_MANUAL_ARGS,
                 U_Impressao_Nota_Avulsa_Ulvira::ImpressaoNotaAvulsaUlvira(tela, rd))
FAT_PRINT_EXPORT(ex_impressao_nota_avulsa_grevik, FAT_MANUAL_ARGS,
                 U_Impressao_Nota_Avulsa_Grevik::ImpressaoNotaAvulsaGrevik(tela, rd))
FAT_PRINT_EXPORT(ex_impressao_nota_avulsa_oskel, FAT_MANUAL_ARGS,
                 U_Impressao_Nota_Avulsa_Oskel::ImpressaoNotaAvulsaOskel(tela, rd))
FAT_PRINT_EXPORT(ex_impressao_nota_avulsa_mirvak, FAT_MANUAL_ARGS,
                 U_Impressao_Nota_Avulsa_Mirvak::ImpressaoNotaAvulsaMirvak(tela, rd))
FAT_PRINT_EXPORT(ex_impressao_nota_avulsa_holvar, FAT_MANUAL_ARGS,
                 U_Impressao_Nota_Avulsa_Holvar::ImpressaoNotaAvulsaHolvar(tela, rd))
FAT_PRINT_EXPORT(ex_ImpressaoNotaAvulsaHolvarNovo, FAT_MANUAL_ARGS,
                 U_ImpressaoNotaAvulsaHolvarNovo::ImpressaoNotaAvulsaHolvarNovo(tela, rd))
// Manual invoices: products and services areas, Lomeva.
FAT_PRINT_EXPORT(ex_impressao_nota_avulsa_lomeva, FAT_MANUAL_ARGS,
                 U_Impressao_Nota_Avulsa_Lomeva::ImpressaoNotaAvulsaLomeva(tela, rd))
FAT_PRINT_EXPORT(ex_impressao_nota_avulsa_parvel, FAT_MANUAL_ARGS,
                 U_Impressao_Nota_Avulsa_Parvel::ImpressaoNotaAvulsaParvel(tela, rd))
FAT_PRINT_EXPORT(ex_impressao_nota_avulsa_sarvik, FAT_MANUAL_ARGS,
                 U_Impressao_Nota_Avulsa_Sarvik::ImpressaoNotaAvulsaSarvik(tela, rd))
FAT_PRINT_EXPORT(ex_impressao_nota_avulsa_saphen, FAT_MANUAL_ARGS,
                 U_Impressao_Nota_Avulsa_Saphen::ImpressaoNotaAvulsaSaphen(tela, rd))
// Manual invoices: the Brastel group (Pelodra and Bromvik through its dispatch).
FAT_PRINT_EXPORT(ex_impressao_nota_avulsa_brastel, FAT_MANUAL_ARGS,
                 U_Impressao_Nota_Avulsa_Brastel::ImpressaoNotaAvulsaBrastel(tela, rd))
FAT_PRINT_EXPORT(ex_impressao_nota_avulsa_osmira, FAT_MANUAL_ARGS,
                 U_Impressao_Nota_Avulsa_Osmira::ImpressaoNotaAvulsaOsmira(tela, rd))

// Outbound invoices: the invoiced-notes screen's form variable.
#define FAT_OUTBOUND_ARGS (TF_Nota_Faturada * *f)
FAT_PRINT_EXPORT(ex_impressao_nota_saida_vantor, FAT_OUTBOUND_ARGS,
                 U_Impressao_Nota_Saida_Vantor::ImpressaoNotaSaidaVantor(f))
FAT_PRINT_EXPORT(ex_impressao_nota_saida_vantor_selvor, FAT_OUTBOUND_ARGS,
                 U_Impressao_Nota_Saida_Vantor_Selvor::ImpressaoNotaSaidaVantorSelvor(f))
FAT_PRINT_EXPORT(ex_impressao_nota_saida_vantor_dovrak, FAT_OUTBOUND_ARGS,
                 U_Impressao_Nota_Saida_Vantor_Dovrak::ImpressaoNotaSaidaVantorDovrak(f))
FAT_PRINT_EXPORT(ex_impressao_nota_saida_vantor_continuo, FAT_OUTBOUND_ARGS,
                 U_Impressao_Nota_Saida_Vantor_Continuo::ImpressaoNotaSaidaVantorContinuo(f))
FAT_PRINT_EXPORT(ex_impressao_nota_saida_trondel, FAT_OUTBOUND_ARGS,
                 U_Impressao_Nota_Saida_Vantor_Trondel::ImpressaoNotaSaidaVantorTrondel(f))
FAT_PRINT_EXPORT(ex_impressao_nota_saida_vantor_bexlun, FAT_OUTBOUND_ARGS,
                 U_Impressao_Nota_Saida_Vantor_Bexlun::ImpressaoNotaSaidaVantorBexlun(f))
FAT_PRINT_EXPORT(ex_ImpressaoNotaSaidaFentira, FAT_OUTBOUND_ARGS,
                 U_ImpressaoNotaSaidaFentira::ImpressaoNotaSaidaFentira(f))
FAT_PRINT_EXPORT(ex_impressao_nota_saida_zendor, FAT_OUTBOUND_ARGS,
                 U_Impressao_Nota_Saida_Zendor::ImpressaoNotaSaidaZendor(f))
FAT_PRINT_EXPORT(ex_ImpressaoNotaSaidaTebrin, FAT_OUTBOUND_ARGS,
                 U_ImpressaoNotaSaidaTebrin::ImpressaoNotaSaidaTebrin(f))
FAT_PRINT_EXPORT(ex_impressao_nota_saida_velquin, FAT_OUTBOUND_ARGS,
                 U_Impressao_Nota_Saida_Velquin::ImpressaoNotaSaidaVelquin(f))
FAT_PRINT_EXPORT(ex_impressao_nota_saida_nemtra, FAT_OUTBOUND_ARGS,
                 U_Impressao_Nota_Saida_Nemtra::ImpressaoNotaSaidaNemtra(f))
FAT_PRINT_EXPORT(ex_impressao_nota_saida_nemtranorte, FAT_OUTBOUND_ARGS,
                 U_Impressao_Nota_Saida_NemtraNorte::ImpressaoNotaSaidaNemtraNorte(f))
FAT_PRINT_EXPORT(ex_impressao_nota_saida_quendral, FAT_OUTBOUND_ARGS,
                 U_Impressao_Nota_Saida_Quendral::ImpressaoNotaSaidaQuendral(f))
FAT_PRINT_EXPORT(ex_impressao_nota_saida_osmira, FAT_OUTBOUND_ARGS,
                 U_Impressao_Nota_Saida_Osmira::ImpressaoNotaSaidaOsmira(f))
// The forms that continue a note on further sheets of stored numbers.
#include "printlayouts/outbound/U_Impressao_Nota_Saida_Mirvak.h"
#include "printlayouts/outbound/U_Impressao_Nota_Saida_Oskel.h"
#include "printlayouts/outbound/U_Impressao_Nota_Saida_Parvel.h"
#include "printlayouts/outbound/U_Impressao_Nota_Saida_Sarvik.h"
FAT_PRINT_EXPORT(ex_impressao_nota_saida_mirvak, FAT_OUTBOUND_ARGS,
                 U_Impressao_Nota_Saida_Mirvak::ImpressaoNotaSaidaMirvak(f))
FAT_PRINT_EXPORT(ex_impressao_nota_saida_oskel, FAT_OUTBOUND_ARGS,
                 U_Impressao_Nota_Saida_Oskel::ImpressaoNotaSaidaOskel(f))
FAT_PRINT_EXPORT(ex_impressao_nota_saida_parvel, FAT_OUTBOUND_ARGS,
                 U_Impressao_Nota_Saida_Parvel::ImpressaoNotaSaidaParvel(f))
FAT_PRINT_EXPORT(ex_impressao_nota_saida_sarvik, FAT_OUTBOUND_ARGS,
                 U_Impressao_Nota_Saida_Sarvik::ImpressaoNotaSaidaSarvik(f))
// Grevik: the print dialog first, a body observation's lines each a row of the sheet.
#include "printlayouts/outbound/U_Impressao_Nota_Saida_Grevik.h"
FAT_PRINT_EXPORT(ex_impressao_nota_saida_grevik, FAT_OUTBOUND_ARGS,
                 U_Impressao_Nota_Saida_Grevik::ImpressaoNotaSaidaGrevik(f))
// The forms that select the notes by the screen's list (clausula_in).
#include "printlayouts/outbound/U_ImpressaoNotaSaidaHolvarNovo.h"
#include "printlayouts/outbound/U_Impressao_Nota_Saida_Brastel.h"
#include "printlayouts/outbound/U_Impressao_Nota_Saida_Holvar.h"
#include "printlayouts/outbound/U_Impressao_Nota_Saida_Lomeva.h"
FAT_PRINT_EXPORT(ex_impressao_nota_saida_holvar, FAT_OUTBOUND_ARGS,
                 U_Impressao_Nota_Saida_Holvar::ImpressaoNotaSaidaHolvar(f))
FAT_PRINT_EXPORT(ex_ImpressaoNotaSaidaHolvarNovo, FAT_OUTBOUND_ARGS,
                 U_ImpressaoNotaSaidaHolvarNovo::ImpressaoNotaSaidaHolvarNovo(f))
FAT_PRINT_EXPORT(ex_impressao_nota_saida_lomeva, FAT_OUTBOUND_ARGS,
                 U_Impressao_Nota_Saida_Lomeva::ImpressaoNotaSaidaLomeva(f))
FAT_PRINT_EXPORT(ex_impressao_nota_saida_brastel, FAT_OUTBOUND_ARGS,
                 U_Impressao_Nota_Saida_Brastel::ImpressaoNotaSaidaBrastel(f))
// Kelmor's manual service invoices: the host's manual-invoice screen and its text printer.
#include "printlayouts/outbound/U_ImpressaoNotaSaidaAvulsaServicoKelmor.h"
FAT_PRINT_EXPORT(ex_impressao_nota_saida_avulsa_servico_Kelmor, FAT_MANUAL_ARGS,
                 U_ImpressaoNotaSaidaAvulsaServicoKelmor::ImpressaoNotaSaidaAvulsaServicoKelmor(tela, rd))
// Duplicatas: the calling form's variable (the invoiced-notes screen's or a
// fiscal-document manager's), its key lists filled. Both forms derive first
// from the component class, so the variable reads as a component.
#define FAT_DUPLICATA_ARGS (rtl::TComponent * *f)
FAT_PRINT_EXPORT(ex_impressao_duplicata_osmira, FAT_DUPLICATA_ARGS,
                 U_Impressao_Duplicata_Osmira::ImpressaoDuplicataOsmira(f))
FAT_PRINT_EXPORT(ex_impressao_duplicata_corvane, FAT_DUPLICATA_ARGS,
                 U_Impressao_Duplicata_Corvane::ImpressaoDuplicataCorvane(f))
FAT_PRINT_EXPORT(ex_impressao_duplicata_quendral, FAT_DUPLICATA_ARGS,
                 U_Impressao_Duplicata_Quendral::ImpressaoDuplicataQuendral(f))
FAT_PRINT_EXPORT(ex_impressao_duplicata_holvar, FAT_DUPLICATA_ARGS,
                 U_Impressao_Duplicata_Holvar::ImpressaoDuplicataHolvar(f))
FAT_PRINT_EXPORT(ex_impressao_duplicata_brastel, FAT_DUPLICATA_ARGS,
                 U_Impressao_Duplicata_Brastel::ImpressaoDuplicataBrastel(f))

// Bank slips: the caller's prepared slip query and its text-printing component.
#define FAT_SLIP_ARGS (db::TQuery * *boletos, rdprint::TRDprint * *rd)
FAT_PRINT_EXPORT(ex_imprime_boletos_nota_saida_bradesco, FAT_SLIP_ARGS,
                 U_Imprime_Boletos_Nota_Saida_Bradesco::ImprimeBoletosNotaSaidaBradesco(boletos, rd))
FAT_PRINT_EXPORT(ex_imprime_boletos_nota_saida_banco_do_brasil, FAT_SLIP_ARGS,
                 U_Imprime_Boletos_Nota_Saida_Banco_do_Brasil::ImprimeBoletosNotaSaidaBancoDoBrasil(boletos, rd))
FAT_PRINT_EXPORT(ex_imprime_boletos_nota_saida_real, FAT_SLIP_ARGS,
                 U_Imprime_Boletos_Nota_Saida_Real::ImprimeBoletosNotaSaidaReal(boletos, rd))
FAT_PRINT_EXPORT(ex_imprime_boletos_nota_saida_credinosp, FAT_SLIP_ARGS,
                 U_Imprime_Boletos_Nota_Saida_Credinosp::ImprimeBoletosNotaSaidaCredinosp(boletos, rd))
FAT_PRINT_EXPORT(ex_impressao_boleto_osmira, FAT_SLIP_ARGS, U_Impressao_Boleto_Osmira::ImpressaoBoletoOsmira(boletos, rd))

// Certificates and guides: the print dialog, by reference to its global.
#define FAT_CERTIFICATE_ARGS (TF_Certificado * *f)
FAT_PRINT_EXPORT(ex_impressao_certificado_sanitario_osmira, FAT_CERTIFICATE_ARGS, U_Impressao_Certificado_Avulso_Osmira::ImpressaoCertificadoAvulsoOsmira(f))
FAT_PRINT_EXPORT(ex_impressaoGuiaTransitoTelvan, FAT_CERTIFICATE_ARGS, U_impressaoGuiaTransitoAvulsoTelvan::ImpressaoGuiaTransitoAvulsoTelvan(f))
FAT_PRINT_EXPORT(ex_impressao_guia_transito_telvan_morvith, FAT_CERTIFICATE_ARGS, U_impressaoGuiaTransitoAvulsoTelvanMorvith::ImpressaoGuiaTransitoAvulsoTelvanMorvith(f))
FAT_PRINT_EXPORT(ex_impressao_guia_transito_halvic, FAT_CERTIFICATE_ARGS, U_Impressao_Guia_Transito_Avulso_Halvic::ImpressaoGuiaTransitoAvulsoHalvic(f))
FAT_PRINT_EXPORT(ex_impressao_certificado_sanitario_pinthar, FAT_CERTIFICATE_ARGS, U_ImpressaoCertificadoAvulsoPinthar::ImpressaoCertificadoAvulsoPinthar(f))
FAT_PRINT_EXPORT(ex_impressao_guia_transito_pinthar, FAT_CERTIFICATE_ARGS, U_ImpressaoGuiaTransitoAvulsoPinthar::ImpressaoGuiaTransitoAvulsoPinthar(f))
FAT_PRINT_EXPORT(ex_impressao_certificado_sanitario_xendra, FAT_CERTIFICATE_ARGS, U_ImpressaoCertificadoAvulsoXendra::ImpressaoCertificadoAvulsoXendra(f))
FAT_PRINT_EXPORT(ex_ImpressaoGuiaTransitoXendra, FAT_CERTIFICATE_ARGS, U_ImpressaoGuiaTransitoAvulsoXendra::ImpressaoGuiaTransitoAvulsoXendra(f))
FAT_PRINT_EXPORT(ex_impressao_certificado_sanitario_calvera, FAT_CERTIFICATE_ARGS, U_ImpressaoCertificadoAvulsoCalvera::ImpressaoCertificadoAvulsoCalvera(f))
FAT_PRINT_EXPORT(ex_impressao_guia_transito_calvera, FAT_CERTIFICATE_ARGS, U_ImpressaoGuiaTransitoAvulsoCalvera::ImpressaoGuiaTransitoAvulsoCalvera(f))
FAT_PRINT_EXPORT(ex_impressao_certificado_sanitario_avulso_trusmel, FAT_CERTIFICATE_ARGS, U_ImpressaoCertificadoAvulsoTrusmel::ImpressaoCertificadoAvulsoTrusmel(f))
FAT_PRINT_EXPORT(ex_impressao_guia_transito_avulso_trusmel, FAT_CERTIFICATE_ARGS, U_ImpressaoGuiaTransitoAvulsoTrusmel::ImpressaoGuiaTransitoAvulsoTrusmel(f))
FAT_PRINT_EXPORT(ex_impressao_certificado_sanitario_pelvano, FAT_CERTIFICATE_ARGS, U_ImpressaoCertificadoAvulsoPelvano::ImpressaoCertificadoAvulsoPelvano(f))
FAT_PRINT_EXPORT(ex_impressao_guia_transito_pelvano, FAT_CERTIFICATE_ARGS, U_ImpressaoGuiaTransitoAvulsoPelvano::ImpressaoGuiaTransitoAvulsoPelvano(f))
FAT_PRINT_EXPORT(ex_impressao_certificado_sanitario_parvel, FAT_CERTIFICATE_ARGS, U_Impressao_Certificado_Avulso_Parvel::ImpressaoCertificadoAvulsoParvel(f))
FAT_PRINT_EXPORT(ex_impressao_certificado_sanitario_nemtra, FAT_CERTIFICATE_ARGS, U_Impressao_Certificado_Avulso_Nemtra::ImpressaoCertificadoAvulsoNemtra(f))
FAT_PRINT_EXPORT(ex_impressao_certificado_sanitario_nemtranorte, FAT_CERTIFICATE_ARGS, U_Impressao_Certificado_Avulso_NemtraNorte::ImpressaoCertificadoAvulsoNemtraNorte(f))
FAT_PRINT_EXPORT(ex_impressao_certificado_sanitario_corvane, FAT_CERTIFICATE_ARGS, U_Impressao_Certificado_Avulso_Corvane::ImpressaoCertificadoAvulsoCorvane(f))
FAT_PRINT_EXPORT(ex_impressao_certificado_sanitario_mirvak, FAT_CERTIFICATE_ARGS, U_Impressao_Certificado_Avulso_Mirvak::ImpressaoCertificadoAvulsoMirvak(f))
FAT_PRINT_EXPORT(ex_impressao_guia_transito_nemtra, FAT_CERTIFICATE_ARGS, U_Impressao_Guia_Transito_Avulso_Nemtra::ImpressaoGuiaTransitoAvulsoNemtra(f))
FAT_PRINT_EXPORT(ex_impressao_certificado_sanitario_vantor, FAT_CERTIFICATE_ARGS, U_Impressao_Certificado_Avulso_Vantor::ImpressaoCertificadoAvulsoVantor(f))
FAT_PRINT_EXPORT(ex_impressao_certificado_sanitario_quarel, FAT_CERTIFICATE_ARGS, U_Impressao_Certificado_Avulso_Quarel::ImpressaoCertificadoAvulsoQuarel(f))
FAT_PRINT_EXPORT(ex_impressao_certificado_sanitario_vantor_trondel, FAT_CERTIFICATE_ARGS, U_Impressao_Certificado_Avulso_VantorTrondel::ImpressaoCertificadoAvulsoVantorTrondel(f))
FAT_PRINT_EXPORT(ex_impressao_certificado_sanitario_vantor_bexlun, FAT_CERTIFICATE_ARGS, U_Impressao_Certificado_Avulso_VantorBexlun::ImpressaoCertificadoAvulsoVantorBexlun(f))
FAT_PRINT_EXPORT(ex_ImpressaoCertificadoSanitarioVantorRavost, FAT_CERTIFICATE_ARGS, U_Impressao_Certificado_Avulso_VantorRavost::ImpressaoCertificadoAvulsoVantorRavost(f))
FAT_PRINT_EXPORT(ex_impressao_guia_transito_vantor, FAT_CERTIFICATE_ARGS, U_Impressao_Guia_Transito_Avulso_Vantor::ImpressaoGuiaTransitoAvulsoVantor(f))
FAT_PRINT_EXPORT(ex_impressao_guia_transito_vantor_trondel, FAT_CERTIFICATE_ARGS, U_Impressao_Guia_Transito_Avulso_VantorTrondel::ImpressaoGuiaTransitoAvulsoVantorTrondel(f))
FAT_PRINT_EXPORT(ex_ImpressaoGuiaTransitoVantorRavost, FAT_CERTIFICATE_ARGS, U_Impressao_Guia_Transito_Avulso_VantorRavost::ImpressaoGuiaTransitoAvulsoVantorRavost(f))
FAT_PRINT_EXPORT(ex_impressao_guia_transito_pardune, FAT_CERTIFICATE_ARGS, U_Impressao_Guia_Transito_Avulso_Pardune::ImpressaoGuiaTransitoAvulsoPardune(f))
FAT_PRINT_EXPORT(ex_impressao_guia_transito_ravost, FAT_CERTIFICATE_ARGS, U_Impressao_Guia_Transito_Avulso_Ravost::ImpressaoGuiaTransitoAvulsoRavost(f))
