/*
 * Implements the envelope classes of the cargo system and catalogues how each one is named for the
 * services. Two kinds of envelope appear: the PaginacaoOf classes, whose rows describe an Itens
 * list, and the RetornoOf classes, some of whose rows describe an Objeto list. The macro lines
 * supply the class implementations from their member lists, while EnvelopeCatalogue ties each
 * class description to a namespace, a name and a set of services. A second table in the same
 * catalogue does this for the array types. The two halves meet only through ClassInfo, so an
 * envelope has to be kept in step in both places.
 */
#include "freight/cargosystem/Envelopes.h"

#include "freight/cargosystem/Catalogue.h"
#include "freight/cargosystem/Contracts.h"

namespace cargosystem {

// Each line passes a class and the name of its member-list macro. The list name is written without
// parentheses, so it is not expanded at this point and NET_REMOTABLE_IMPL can apply it to a macro
// of its own choosing. The list is therefore the one place where members are edited, and these
// lines change only when a class is added, renamed or removed. A new envelope needs a line here
// and also a row in EnvelopeCatalogue: with this line alone the file still compiles, but the
// catalogue holds no name, namespace or service set for the class.
NET_REMOTABLE_IMPL(PaginacaoOfCTeAverbacaopIzbOyUQ, CARGOSYSTEM_PaginacaoOfCTeAverbacaopIzbOyUQ)
NET_REMOTABLE_IMPL(PaginacaoOfCTeComplementarpIzbOyUQ, CARGOSYSTEM_PaginacaoOfCTeComplementarpIzbOyUQ)
NET_REMOTABLE_IMPL(PaginacaoOfCTeFaturapIzbOyUQ, CARGOSYSTEM_PaginacaoOfCTeFaturapIzbOyUQ)
NET_REMOTABLE_IMPL(PaginacaoOfCTepIzbOyUQ, CARGOSYSTEM_PaginacaoOfCTepIzbOyUQ)
NET_REMOTABLE_IMPL(PaginacaoOfCanhoto6G1AQy_Sx, CARGOSYSTEM_PaginacaoOfCanhoto6G1AQy_Sx)
NET_REMOTABLE_IMPL(PaginacaoOfCanhotoAvulso6G1AQy_Sx, CARGOSYSTEM_PaginacaoOfCanhotoAvulso6G1AQy_Sx)
NET_REMOTABLE_IMPL(PaginacaoOfCarregamentoYCIsJlsP, CARGOSYSTEM_PaginacaoOfCarregamentoYCIsJlsP)
NET_REMOTABLE_IMPL(PaginacaoOfDadosNotaFiscalgj5B5PAD, CARGOSYSTEM_PaginacaoOfDadosNotaFiscalgj5B5PAD)
NET_REMOTABLE_IMPL(PaginacaoOfMDFeUBGeyIFJ, CARGOSYSTEM_PaginacaoOfMDFeUBGeyIFJ)
NET_REMOTABLE_IMPL(PaginacaoOfModeloVeicularYCIsJlsP, CARGOSYSTEM_PaginacaoOfModeloVeicularYCIsJlsP)
NET_REMOTABLE_IMPL(PaginacaoOfNotaFiscal6G1AQy_Sx, CARGOSYSTEM_PaginacaoOfNotaFiscal6G1AQy_Sx)
NET_REMOTABLE_IMPL(PaginacaoOfProtocolosVQbIXuKl, CARGOSYSTEM_PaginacaoOfProtocolosVQbIXuKl)
NET_REMOTABLE_IMPL(PaginacaoOfProtocolosoGuvdyq5, CARGOSYSTEM_PaginacaoOfProtocolosoGuvdyq5)
NET_REMOTABLE_IMPL(PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H, CARGOSYSTEM_PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H)
NET_REMOTABLE_IMPL(PaginacaoOfTipoCargaEmbarcadorYCIsJlsP, CARGOSYSTEM_PaginacaoOfTipoCargaEmbarcadorYCIsJlsP)
NET_REMOTABLE_IMPL(PaginacaoOfTipoOperacaoYCIsJlsP, CARGOSYSTEM_PaginacaoOfTipoOperacaoYCIsJlsP)
NET_REMOTABLE_IMPL(PaginacaoOfTitulopIzbOyUQ, CARGOSYSTEM_PaginacaoOfTitulopIzbOyUQ)
NET_REMOTABLE_IMPL(PaginacaoOfValePedagioVQbIXuKl, CARGOSYSTEM_PaginacaoOfValePedagioVQbIXuKl)
NET_REMOTABLE_IMPL(PaginacaoOfint, CARGOSYSTEM_PaginacaoOfint)
NET_REMOTABLE_IMPL(RetornoOfAgrupamentoCargaYCIsJlsP, CARGOSYSTEM_RetornoOfAgrupamentoCargaYCIsJlsP)
NET_REMOTABLE_IMPL(RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl, CARGOSYSTEM_RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl)
NET_REMOTABLE_IMPL(RetornoOfArrayOfCargaCancelamentog6I2ue_Sm, CARGOSYSTEM_RetornoOfArrayOfCargaCancelamentog6I2ue_Sm)
NET_REMOTABLE_IMPL(RetornoOfArrayOfCargaIntegracaoVQbIXuKl, CARGOSYSTEM_RetornoOfArrayOfCargaIntegracaoVQbIXuKl)
NET_REMOTABLE_IMPL(RetornoOfArrayOfCargaSituacaoVQbIXuKl, CARGOSYSTEM_RetornoOfArrayOfCargaSituacaoVQbIXuKl)
NET_REMOTABLE_IMPL(RetornoOfArrayOfCargaVQbIXuKl, CARGOSYSTEM_RetornoOfArrayOfCargaVQbIXuKl)
NET_REMOTABLE_IMPL(RetornoOfArrayOfDadosAverbacao_S2VakUsz, CARGOSYSTEM_RetornoOfArrayOfDadosAverbacao_S2VakUsz)
NET_REMOTABLE_IMPL(RetornoOfArrayOfDocumentacaooGuvdyq5, CARGOSYSTEM_RetornoOfArrayOfDocumentacaooGuvdyq5)
NET_REMOTABLE_IMPL(RetornoOfArrayOfEDINotfisYCIsJlsP, CARGOSYSTEM_RetornoOfArrayOfEDINotfisYCIsJlsP)
NET_REMOTABLE_IMPL(RetornoOfArrayOfProtocolosVQbIXuKl, CARGOSYSTEM_RetornoOfArrayOfProtocolosVQbIXuKl)
NET_REMOTABLE_IMPL(RetornoOfArrayOfRateioFreteProdutoknUzgH84, CARGOSYSTEM_RetornoOfArrayOfRateioFreteProdutoknUzgH84)
NET_REMOTABLE_IMPL(RetornoOfArrayOfSituacaoCTepIzbOyUQ, CARGOSYSTEM_RetornoOfArrayOfSituacaoCTepIzbOyUQ)
NET_REMOTABLE_IMPL(RetornoOfArrayOfstringuHEDJ7Dj, CARGOSYSTEM_RetornoOfArrayOfstringuHEDJ7Dj)
NET_REMOTABLE_IMPL(RetornoOfCTe_S2VakUsz, CARGOSYSTEM_RetornoOfCTe_S2VakUsz)
NET_REMOTABLE_IMPL(RetornoOfCTepIzbOyUQ, CARGOSYSTEM_RetornoOfCTepIzbOyUQ)
NET_REMOTABLE_IMPL(RetornoOfCanhotoNotaFiscal6G1AQy_Sx, CARGOSYSTEM_RetornoOfCanhotoNotaFiscal6G1AQy_Sx)
NET_REMOTABLE_IMPL(RetornoOfCargaCancelamentoVQbIXuKl, CARGOSYSTEM_RetornoOfCargaCancelamentoVQbIXuKl)
NET_REMOTABLE_IMPL(RetornoOfCargaVQbIXuKl, CARGOSYSTEM_RetornoOfCargaVQbIXuKl)
NET_REMOTABLE_IMPL(RetornoOfCargapqvO6z3K, CARGOSYSTEM_RetornoOfCargapqvO6z3K)
NET_REMOTABLE_IMPL(RetornoOfCarregamentoPreCargaYCIsJlsP, CARGOSYSTEM_RetornoOfCarregamentoPreCargaYCIsJlsP)
NET_REMOTABLE_IMPL(RetornoOfDocumentosCTepIzbOyUQ, CARGOSYSTEM_RetornoOfDocumentosCTepIzbOyUQ)
NET_REMOTABLE_IMPL(RetornoOfFaturasCTepIzbOyUQ, CARGOSYSTEM_RetornoOfFaturasCTepIzbOyUQ)
NET_REMOTABLE_IMPL(RetornoOfMDFeUBGeyIFJ, CARGOSYSTEM_RetornoOfMDFeUBGeyIFJ)
NET_REMOTABLE_IMPL(RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU, CARGOSYSTEM_RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU)
NET_REMOTABLE_IMPL(RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU, CARGOSYSTEM_RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU)
NET_REMOTABLE_IMPL(RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU, CARGOSYSTEM_RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU)
NET_REMOTABLE_IMPL(RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU, CARGOSYSTEM_RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU)
NET_REMOTABLE_IMPL(RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU, CARGOSYSTEM_RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU)
NET_REMOTABLE_IMPL(RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU, CARGOSYSTEM_RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU)
NET_REMOTABLE_IMPL(RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU, CARGOSYSTEM_RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU)
NET_REMOTABLE_IMPL(RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU, CARGOSYSTEM_RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU)
NET_REMOTABLE_IMPL(RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU, CARGOSYSTEM_RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU)
NET_REMOTABLE_IMPL(RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU, CARGOSYSTEM_RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU)
NET_REMOTABLE_IMPL(RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU, CARGOSYSTEM_RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU)
NET_REMOTABLE_IMPL(RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU, CARGOSYSTEM_RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU)
NET_REMOTABLE_IMPL(RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU, CARGOSYSTEM_RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU)
NET_REMOTABLE_IMPL(RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU, CARGOSYSTEM_RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU)
NET_REMOTABLE_IMPL(RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU, CARGOSYSTEM_RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU)
NET_REMOTABLE_IMPL(RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU, CARGOSYSTEM_RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU)
NET_REMOTABLE_IMPL(RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU, CARGOSYSTEM_RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU)
NET_REMOTABLE_IMPL(RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU, CARGOSYSTEM_RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU)
NET_REMOTABLE_IMPL(RetornoOfPaginacaoOfint51p1vPsU, CARGOSYSTEM_RetornoOfPaginacaoOfint51p1vPsU)
NET_REMOTABLE_IMPL(RetornoOfProtocoloMDFeManualUBGeyIFJ, CARGOSYSTEM_RetornoOfProtocoloMDFeManualUBGeyIFJ)
NET_REMOTABLE_IMPL(RetornoOfProtocolosVQbIXuKl, CARGOSYSTEM_RetornoOfProtocolosVQbIXuKl)
NET_REMOTABLE_IMPL(RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX, CARGOSYSTEM_RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX)
NET_REMOTABLE_IMPL(RetornoOfStatusMDFeCgwIm_SdB, CARGOSYSTEM_RetornoOfStatusMDFeCgwIm_SdB)
NET_REMOTABLE_IMPL(RetornoOfboolean, CARGOSYSTEM_RetornoOfboolean)
NET_REMOTABLE_IMPL(RetornoOfint, CARGOSYSTEM_RetornoOfint)
NET_REMOTABLE_IMPL(RetornoOfstring, CARGOSYSTEM_RetornoOfstring)

const Catalogue& EnvelopeCatalogue() {
    // Built once, on the first call. A class row holds the description, namespace, name, service
    // flags joined with |, and pairs of list member and item element name: {"Itens", "CTe"} says
    // that entries of Itens are named CTe. Empty braces mean no such pair. The compiler checks the
    // class but not the strings, so a mistyped name still builds. In the array table, Protocolos
    // and Protocolos2 are both ArrayOfProtocolos and differ by namespace, so a name alone does not
    // identify a row. The int32_t and std::string rows have a null namespace, which readers of
    // that field must expect.
    static const Catalogue catalogue{
        {
            {&PaginacaoOfCTeAverbacaopIzbOyUQ::ClassInfo, "SGT.WebService", "PaginacaoOfCTeAverbacaopIzbOyUQ", ServiceCTe, {{"Itens", "CTeAverbacao"}}},
            {&PaginacaoOfCTeComplementarpIzbOyUQ::ClassInfo, "SGT.WebService", "PaginacaoOfCTeComplementarpIzbOyUQ", ServiceCTe, {{"Itens", "CTeComplementar"}}},
            {&PaginacaoOfCTeFaturapIzbOyUQ::ClassInfo, "SGT.WebService", "PaginacaoOfCTeFaturapIzbOyUQ", ServiceCTe, {{"Itens", "CTeFatura"}}},
            {&PaginacaoOfCTepIzbOyUQ::ClassInfo, "SGT.WebService", "PaginacaoOfCTepIzbOyUQ", ServiceCTe, {{"Itens", "CTe"}}},
            {&PaginacaoOfCanhoto6G1AQy_Sx::ClassInfo, "SGT.WebService", "PaginacaoOfCanhoto6G1AQy_Sx", ServiceNFe, {{"Itens", "Canhoto"}}},
            {&PaginacaoOfCanhotoAvulso6G1AQy_Sx::ClassInfo, "SGT.WebService", "PaginacaoOfCanhotoAvulso6G1AQy_Sx", ServiceNFe, {{"Itens", "CanhotoAvulso"}}},
            {&PaginacaoOfCarregamentoYCIsJlsP::ClassInfo, "SGT.WebService", "PaginacaoOfCarregamentoYCIsJlsP", ServiceLoads, {{"Itens", "Carregamento"}}},
            {&PaginacaoOfDadosNotaFiscalgj5B5PAD::ClassInfo, "SGT.WebService", "PaginacaoOfDadosNotaFiscalgj5B5PAD", ServiceNFe, {{"Itens", "DadosNotaFiscal"}}},
            {&PaginacaoOfMDFeUBGeyIFJ::ClassInfo, "SGT.WebService", "PaginacaoOfMDFeUBGeyIFJ", ServiceMDFe, {{"Itens", "MDFe"}}},
            {&PaginacaoOfModeloVeicularYCIsJlsP::ClassInfo, "SGT.WebService", "PaginacaoOfModeloVeicularYCIsJlsP", ServiceLoads, {{"Itens", "ModeloVeicular"}}},
            {&PaginacaoOfNotaFiscal6G1AQy_Sx::ClassInfo, "SGT.WebService", "PaginacaoOfNotaFiscal6G1AQy_Sx", ServiceNFe, {{"Itens", "NotaFiscal"}}},
            {&PaginacaoOfProtocolosVQbIXuKl::ClassInfo, "SGT.WebService", "PaginacaoOfProtocolosVQbIXuKl", ServiceLoads | ServiceNFe, {{"Itens", "Protocolos"}}},
            {&PaginacaoOfProtocolosoGuvdyq5::ClassInfo, "SGT.WebService", "PaginacaoOfProtocolosoGuvdyq5", ServiceLoads, {{"Itens", "Protocolos"}}},
            {&PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H::ClassInfo, "SGT.WebService", "PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H", ServiceLoads, {{"Itens", "RetornoAlteracaoPedido"}}},
            {&PaginacaoOfTipoCargaEmbarcadorYCIsJlsP::ClassInfo, "SGT.WebService", "PaginacaoOfTipoCargaEmbarcadorYCIsJlsP", ServiceLoads, {{"Itens", "TipoCargaEmbarcador"}}},
            {&PaginacaoOfTipoOperacaoYCIsJlsP::ClassInfo, "SGT.WebService", "PaginacaoOfTipoOperacaoYCIsJlsP", ServiceLoads, {{"Itens", "TipoOperacao"}}},
            {&PaginacaoOfTitulopIzbOyUQ::ClassInfo, "SGT.WebService", "PaginacaoOfTitulopIzbOyUQ", ServiceCTe, {{"Itens", "Titulo"}}},
            {&PaginacaoOfValePedagioVQbIXuKl::ClassInfo, "SGT.WebService", "PaginacaoOfValePedagioVQbIXuKl", ServiceLoads, {{"Itens", "ValePedagio"}}},
            {&PaginacaoOfint::ClassInfo, "SGT.WebService", "PaginacaoOfint", ServiceLoads | ServiceCTe, {{"Itens", "int"}}},
            {&RetornoOfAgrupamentoCargaYCIsJlsP::ClassInfo, "SGT.WebService", "RetornoOfAgrupamentoCargaYCIsJlsP", ServiceLoads, {}},
            {&RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl::ClassInfo, "SGT.WebService", "RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl", ServiceLoads, {{"Objeto", "CargaAgrupadaAguardandoIntegracao"}}},
            {&RetornoOfArrayOfCargaCancelamentog6I2ue_Sm::ClassInfo, "SGT.WebService", "RetornoOfArrayOfCargaCancelamentog6I2ue_Sm", ServiceLoads, {{"Objeto", "CargaCancelamento"}}},
            {&RetornoOfArrayOfCargaIntegracaoVQbIXuKl::ClassInfo, "SGT.WebService", "RetornoOfArrayOfCargaIntegracaoVQbIXuKl", ServiceLoads, {{"Objeto", "CargaIntegracao"}}},
            {&RetornoOfArrayOfCargaSituacaoVQbIXuKl::ClassInfo, "SGT.WebService", "RetornoOfArrayOfCargaSituacaoVQbIXuKl", ServiceLoads, {{"Objeto", "CargaSituacao"}}},
            {&RetornoOfArrayOfCargaVQbIXuKl::ClassInfo, "SGT.WebService", "RetornoOfArrayOfCargaVQbIXuKl", ServiceLoads, {{"Objeto", "Carga"}}},
            {&RetornoOfArrayOfDadosAverbacao_S2VakUsz::ClassInfo, "SGT.WebService", "RetornoOfArrayOfDadosAverbacao_S2VakUsz", ServiceCTe, {{"Objeto", "DadosAverbacao"}}},
            {&RetornoOfArrayOfDocumentacaooGuvdyq5::ClassInfo, "SGT.WebService", "RetornoOfArrayOfDocumentacaooGuvdyq5", ServiceLoads, {{"Objeto", "Documentacao"}}},
            {&RetornoOfArrayOfEDINotfisYCIsJlsP::ClassInfo, "SGT.WebService", "RetornoOfArrayOfEDINotfisYCIsJlsP", ServiceLoads, {{"Objeto", "EDINotfis"}}},
            {&RetornoOfArrayOfProtocolosVQbIXuKl::ClassInfo, "SGT.WebService", "RetornoOfArrayOfProtocolosVQbIXuKl", ServiceLoads, {{"Objeto", "Protocolos"}}},
            {&RetornoOfArrayOfRateioFreteProdutoknUzgH84::ClassInfo, "SGT.WebService", "RetornoOfArrayOfRateioFreteProdutoknUzgH84", ServiceLoads, {{"Objeto", "RateioFreteProduto"}}},
            {&RetornoOfArrayOfSituacaoCTepIzbOyUQ::ClassInfo, "SGT.WebService", "RetornoOfArrayOfSituacaoCTepIzbOyUQ", ServiceCTe, {{"Objeto", "SituacaoCTe"}}},
            {&RetornoOfArrayOfstringuHEDJ7Dj::ClassInfo, "SGT.WebService", "RetornoOfArrayOfstringuHEDJ7Dj", ServiceLoads, {{"Objeto", "string"}}},
            {&RetornoOfCTe_S2VakUsz::ClassInfo, "SGT.WebService", "RetornoOfCTe_S2VakUsz", ServiceCTe, {}},
            {&RetornoOfCTepIzbOyUQ::ClassInfo, "SGT.WebService", "RetornoOfCTepIzbOyUQ", ServiceCTe, {}},
            {&RetornoOfCanhotoNotaFiscal6G1AQy_Sx::ClassInfo, "SGT.WebService", "RetornoOfCanhotoNotaFiscal6G1AQy_Sx", ServiceNFe, {}},
            {&RetornoOfCargaCancelamentoVQbIXuKl::ClassInfo, "SGT.WebService", "RetornoOfCargaCancelamentoVQbIXuKl", ServiceLoads, {}},
            {&RetornoOfCargaVQbIXuKl::ClassInfo, "SGT.WebService", "RetornoOfCargaVQbIXuKl", ServiceLoads, {}},
            {&RetornoOfCargapqvO6z3K::ClassInfo, "SGT.WebService", "RetornoOfCargapqvO6z3K", ServiceLoads, {}},
            {&RetornoOfCarregamentoPreCargaYCIsJlsP::ClassInfo, "SGT.WebService", "RetornoOfCarregamentoPreCargaYCIsJlsP", ServiceLoads, {}},
            {&RetornoOfDocumentosCTepIzbOyUQ::ClassInfo, "SGT.WebService", "RetornoOfDocumentosCTepIzbOyUQ", ServiceCTe, {}},
            {&RetornoOfFaturasCTepIzbOyUQ::ClassInfo, "SGT.WebService", "RetornoOfFaturasCTepIzbOyUQ", ServiceCTe, {}},
            {&RetornoOfMDFeUBGeyIFJ::ClassInfo, "SGT.WebService", "RetornoOfMDFeUBGeyIFJ", ServiceMDFe, {}},
            {&RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU::ClassInfo, "SGT.WebService", "RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU", ServiceCTe, {}},
            {&RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU::ClassInfo, "SGT.WebService", "RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU", ServiceCTe, {}},
            {&RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU::ClassInfo, "SGT.WebService", "RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU", ServiceCTe, {}},
            {&RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU::ClassInfo, "SGT.WebService", "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU", ServiceCTe, {}},
            {&RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU::ClassInfo, "SGT.WebService", "RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU", ServiceNFe, {}},
            {&RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU::ClassInfo, "SGT.WebService", "RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU", ServiceNFe, {}},
            {&RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU::ClassInfo, "SGT.WebService", "RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU", ServiceLoads, {}},
            {&RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU::ClassInfo, "SGT.WebService", "RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU", ServiceNFe, {}},
            {&RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU::ClassInfo, "SGT.WebService", "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU", ServiceMDFe, {}},
            {&RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU::ClassInfo, "SGT.WebService", "RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU", ServiceLoads, {}},
            {&RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU::ClassInfo, "SGT.WebService", "RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU", ServiceNFe, {}},
            {&RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU::ClassInfo, "SGT.WebService", "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU", ServiceLoads | ServiceNFe, {}},
            {&RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU::ClassInfo, "SGT.WebService", "RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU", ServiceLoads, {}},
            {&RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU::ClassInfo, "SGT.WebService", "RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU", ServiceLoads, {}},
            {&RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU::ClassInfo, "SGT.WebService", "RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU", ServiceLoads, {}},
            {&RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU::ClassInfo, "SGT.WebService", "RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU", ServiceLoads, {}},
            {&RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU::ClassInfo, "SGT.WebService", "RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU", ServiceCTe, {}},
            {&RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU::ClassInfo, "SGT.WebService", "RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU", ServiceLoads, {}},
            {&RetornoOfPaginacaoOfint51p1vPsU::ClassInfo, "SGT.WebService", "RetornoOfPaginacaoOfint51p1vPsU", ServiceLoads | ServiceCTe, {}},
            {&RetornoOfProtocoloMDFeManualUBGeyIFJ::ClassInfo, "SGT.WebService", "RetornoOfProtocoloMDFeManualUBGeyIFJ", ServiceMDFe, {}},
            {&RetornoOfProtocolosVQbIXuKl::ClassInfo, "SGT.WebService", "RetornoOfProtocolosVQbIXuKl", ServiceLoads, {}},
            {&RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX::ClassInfo, "SGT.WebService", "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX", ServiceLoads | ServiceNFe, {}},
            {&RetornoOfStatusMDFeCgwIm_SdB::ClassInfo, "SGT.WebService", "RetornoOfStatusMDFeCgwIm_SdB", ServiceMDFe, {}},
            {&RetornoOfboolean::ClassInfo, "SGT.WebService", "RetornoOfboolean", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe, {}},
            {&RetornoOfint::ClassInfo, "SGT.WebService", "RetornoOfint", ServiceLoads | ServiceNFe, {}},
            {&RetornoOfstring::ClassInfo, "SGT.WebService", "RetornoOfstring", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe, {}},
        },
        {
            {&ListOf<net::Owned<CTe2>>, "Dominio.ObjetosDeValor.WebService.CTe", "ArrayOfCTe", ServiceCTe},
            {&ListOf<net::Owned<CTeAverbacao>>, "Dominio.ObjetosDeValor.WebService.CTe", "ArrayOfCTeAverbacao", ServiceCTe},
            {&ListOf<net::Owned<CTeComplementar2>>, "Dominio.ObjetosDeValor.WebService.CTe", "ArrayOfCTeComplementar", ServiceCTe},
            {&ListOf<net::Owned<CTeFatura>>, "Dominio.ObjetosDeValor.WebService.CTe", "ArrayOfCTeFatura", ServiceCTe},
            {&ListOf<net::Owned<Canhoto>>, "Dominio.ObjetosDeValor.Embarcador.NFe", "ArrayOfCanhoto", ServiceNFe},
            {&ListOf<net::Owned<CanhotoAvulso>>, "Dominio.ObjetosDeValor.Embarcador.NFe", "ArrayOfCanhotoAvulso", ServiceNFe},
            {&ListOf<net::Owned<Carga2>>, "Dominio.ObjetosDeValor.WebService.Carga", "ArrayOfCarga", ServiceLoads},
            {&ListOf<net::Owned<CargaAgrupadaAguardandoIntegracao>>, "Dominio.ObjetosDeValor.WebService.Carga", "ArrayOfCargaAgrupadaAguardandoIntegracao", ServiceLoads},
            {&ListOf<net::Owned<CargaCancelamento2>>, "Dominio.ObjetosDeValor.WebService.CargaCancelamento", "ArrayOfCargaCancelamento", ServiceLoads},
            {&ListOf<net::Owned<CargaIntegracao>>, "Dominio.ObjetosDeValor.WebService.Carga", "ArrayOfCargaIntegracao", ServiceLoads},
            {&ListOf<net::Owned<CargaSituacao>>, "Dominio.ObjetosDeValor.WebService.Carga", "ArrayOfCargaSituacao", ServiceLoads},
            {&ListOf<net::Owned<Carregamento>>, "Dominio.ObjetosDeValor.Embarcador.Carga", "ArrayOfCarregamento", ServiceLoads},
            {&ListOf<net::Owned<DadosAverbacao>>, "Dominio.ObjetosDeValor.Embarcador.CTe", "ArrayOfDadosAverbacao", ServiceCTe},
            {&ListOf<net::Owned<DadosNotaFiscal>>, "Dominio.ObjetosDeValor.WebService.NFe", "ArrayOfDadosNotaFiscal", ServiceNFe},
            {&ListOf<net::Owned<Documentacao>>, "Dominio.ObjetosDeValor.Embarcador.Documentos", "ArrayOfDocumentacao", ServiceLoads},
            {&ListOf<net::Owned<EDINotfis>>, "Dominio.ObjetosDeValor.Embarcador.Carga", "ArrayOfEDINotfis", ServiceLoads},
            {&ListOf<net::Owned<MDFe>>, "Dominio.ObjetosDeValor.WebService.MDFe", "ArrayOfMDFe", ServiceMDFe},
            {&ListOf<net::Owned<ModeloVeicular>>, "Dominio.ObjetosDeValor.Embarcador.Carga", "ArrayOfModeloVeicular", ServiceLoads},
            {&ListOf<net::Owned<NotaFiscal>>, "Dominio.ObjetosDeValor.Embarcador.NFe", "ArrayOfNotaFiscal", ServiceNFe},
            {&ListOf<net::Owned<Protocolos>>, "Dominio.ObjetosDeValor.WebService.Carga", "ArrayOfProtocolos", ServiceLoads | ServiceNFe},
            {&ListOf<net::Owned<Protocolos2>>, "Dominio.ObjetosDeValor.Embarcador.Documentos", "ArrayOfProtocolos", ServiceLoads},
            {&ListOf<net::Owned<RateioFreteProduto>>, "Dominio.ObjetosDeValor.Embarcador.Pedido", "ArrayOfRateioFreteProduto", ServiceLoads},
            {&ListOf<net::Owned<RetornoAlteracaoPedido>>, "Dominio.ObjetosDeValor.WebService.Pedido", "ArrayOfRetornoAlteracaoPedido", ServiceLoads},
            {&ListOf<net::Owned<SituacaoCTe>>, "Dominio.ObjetosDeValor.WebService.CTe", "ArrayOfSituacaoCTe", ServiceCTe},
            {&ListOf<net::Owned<TipoCargaEmbarcador>>, "Dominio.ObjetosDeValor.Embarcador.Carga", "ArrayOfTipoCargaEmbarcador", ServiceLoads},
            {&ListOf<net::Owned<TipoOperacao>>, "Dominio.ObjetosDeValor.Embarcador.Carga", "ArrayOfTipoOperacao", ServiceLoads},
            {&ListOf<net::Owned<Titulo>>, "Dominio.ObjetosDeValor.WebService.CTe", "ArrayOfTitulo", ServiceCTe},
            {&ListOf<net::Owned<ValePedagio>>, "Dominio.ObjetosDeValor.WebService.Carga", "ArrayOfValePedagio", ServiceLoads},
            {&ListOf<int32_t>, nullptr, "ArrayOfint", ServiceLoads | ServiceCTe},
            {&ListOf<std::string>, nullptr, "ArrayOfstring", ServiceLoads},
        }};
    // Returns a reference to the one static object, so callers share the same tables and later
    // calls do no building. The reference stays valid until static objects are destroyed at
    // program exit, and it is const, so rows are changed in the initializer above and not at run
    // time. When changing a row's services, compare the related rows: PaginacaoOfint,
    // RetornoOfPaginacaoOfint51p1vPsU and ArrayOfint all carry ServiceLoads | ServiceCTe, and the
    // page, its return envelope and its array type agree in this way throughout the tables.
    return catalogue;
}

}  // namespace cargosystem
