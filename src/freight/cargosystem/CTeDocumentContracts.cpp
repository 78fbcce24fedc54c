/*
 * Defines the CT-e document contracts declared in the matching header and lists them in a
 * catalogue that ties C++ types to their names on the wire. The macro lines turn each member list
 * into the implementation of its class, and the catalogue then refers to the ClassInfo of those
 * classes. Its first table holds the classes and its second the array types, each with a
 * namespace, a wire name and a mask of the services that use it. Both tables live in one object,
 * created on first use and shared by all callers.
 */
#include "freight/cargosystem/CTeDocumentContracts.h"

#include "freight/cargosystem/Catalogue.h"
#include "freight/cargosystem/Contracts.h"

namespace cargosystem {

// Each line must name the same member list as the NET_REMOTABLE line for that class in the header,
// since declaration and implementation both come from it. A new contract therefore needs a list
// and a declaration there, a line here and a row in the catalogue below. NotaFiscal2 and
// Observacao2 are C++ names only; the catalogue gives them the wire names NotaFiscal and
// Observacao.
NET_REMOTABLE_IMPL(CTe, CARGOSYSTEM_CTe)
NET_REMOTABLE_IMPL(CTeAnulacao, CARGOSYSTEM_CTeAnulacao)
NET_REMOTABLE_IMPL(CTeComplementar, CARGOSYSTEM_CTeComplementar)
NET_REMOTABLE_IMPL(CTeSubstituicao, CARGOSYSTEM_CTeSubstituicao)
NET_REMOTABLE_IMPL(NFe, CARGOSYSTEM_NFe)
NET_REMOTABLE_IMPL(NotaFiscal2, CARGOSYSTEM_NotaFiscal2)
NET_REMOTABLE_IMPL(OutroDocumento, CARGOSYSTEM_OutroDocumento)
NET_REMOTABLE_IMPL(DocumentoAnterior, CARGOSYSTEM_DocumentoAnterior)
NET_REMOTABLE_IMPL(DocumentoAnteriorPapel, CARGOSYSTEM_DocumentoAnteriorPapel)
NET_REMOTABLE_IMPL(InformacaoCarga, CARGOSYSTEM_InformacaoCarga)
NET_REMOTABLE_IMPL(QuantidadeCarga, CARGOSYSTEM_QuantidadeCarga)
NET_REMOTABLE_IMPL(UnidadeMedida, CARGOSYSTEM_UnidadeMedida)
NET_REMOTABLE_IMPL(ProdutoPerigoso, CARGOSYSTEM_ProdutoPerigoso)
NET_REMOTABLE_IMPL(Seguro, CARGOSYSTEM_Seguro)
NET_REMOTABLE_IMPL(Duplicata, CARGOSYSTEM_Duplicata)
NET_REMOTABLE_IMPL(Observacao, CARGOSYSTEM_Observacao)
NET_REMOTABLE_IMPL(InformacaoModal, CARGOSYSTEM_InformacaoModal)
NET_REMOTABLE_IMPL(ModalRodoviario, CARGOSYSTEM_ModalRodoviario)
NET_REMOTABLE_IMPL(ModalAereo, CARGOSYSTEM_ModalAereo)
NET_REMOTABLE_IMPL(ModalAereoManuseio, CARGOSYSTEM_ModalAereoManuseio)
NET_REMOTABLE_IMPL(ModalAquaviario, CARGOSYSTEM_ModalAquaviario)
NET_REMOTABLE_IMPL(ModalAquaviarioBalsa, CARGOSYSTEM_ModalAquaviarioBalsa)
NET_REMOTABLE_IMPL(ModalAquaviarioContainer, CARGOSYSTEM_ModalAquaviarioContainer)
NET_REMOTABLE_IMPL(ModalAquaviarioContainerDocumento, CARGOSYSTEM_ModalAquaviarioContainerDocumento)
NET_REMOTABLE_IMPL(ModalFerroviario, CARGOSYSTEM_ModalFerroviario)
NET_REMOTABLE_IMPL(ModalFerroviarioFerrovia, CARGOSYSTEM_ModalFerroviarioFerrovia)
NET_REMOTABLE_IMPL(ModalDutoviario, CARGOSYSTEM_ModalDutoviario)
NET_REMOTABLE_IMPL(ModalMultimodal, CARGOSYSTEM_ModalMultimodal)
NET_REMOTABLE_IMPL(ModalMultimodalContainer, CARGOSYSTEM_ModalMultimodalContainer)
NET_REMOTABLE_IMPL(ModalMultimodalContainerDocumento, CARGOSYSTEM_ModalMultimodalContainerDocumento)
NET_REMOTABLE_IMPL(Observacao2, CARGOSYSTEM_Observacao2)

const Catalogue& CTeDocumentCatalogue() {
    // Built on the first call, and the language guarantees that this happens once even when
    // threads race. The pairs closing a class row map a list member to its element's wire name,
    // not to the C++ class: NotasFiscais holds NotaFiscal2 objects but maps to NotaFiscal. Every
    // list member in the header needs such a pair. Observacao and ArrayOfObservacao each appear
    // twice, told apart by namespace, so wire names alone are not unique. The masks are bit sets
    // joining the loads and CT-e services; ArrayOfCTe alone carries just ServiceLoads.
    static const Catalogue catalogue{
        {
            {&CTe::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.CTe", "CTe", ServiceLoads | ServiceCTe, {{"Containers", "ModalAquaviarioContainer"}, {"DocumentosAnteriores", "DocumentoAnterior"}, {"DocumentosAnterioresDePapel", "DocumentoAnteriorPapel"}, {"NFEs", "NFe"}, {"NotasFiscais", "NotaFiscal"}, {"ObservacoesContribuinte", "Observacao"}, {"ObservacoesFisco", "Observacao"}, {"OutrosDocumentos", "OutroDocumento"}, {"ProdutosPerigosos", "ProdutoPerigoso"}, {"QuantidadesCarga", "QuantidadeCarga"}, {"Seguros", "Seguro"}}},
            {&CTeAnulacao::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.CTe", "CTeAnulacao", ServiceLoads | ServiceCTe, {}},
            {&CTeComplementar::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.CTe", "CTeComplementar", ServiceLoads | ServiceCTe, {}},
            {&CTeSubstituicao::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.CTe", "CTeSubstituicao", ServiceLoads | ServiceCTe, {}},
            {&NFe::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.CTe", "NFe", ServiceLoads | ServiceCTe, {}},
            {&NotaFiscal2::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.CTe", "NotaFiscal", ServiceLoads | ServiceCTe, {}},
            {&OutroDocumento::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.CTe", "OutroDocumento", ServiceLoads | ServiceCTe, {}},
            {&DocumentoAnterior::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.CTe", "DocumentoAnterior", ServiceLoads | ServiceCTe, {}},
            {&DocumentoAnteriorPapel::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.CTe", "DocumentoAnteriorPapel", ServiceLoads | ServiceCTe, {}},
            {&InformacaoCarga::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.CTe", "InformacaoCarga", ServiceLoads | ServiceCTe, {}},
            {&QuantidadeCarga::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.CTe", "QuantidadeCarga", ServiceLoads | ServiceCTe, {}},
            {&UnidadeMedida::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.CTe", "UnidadeMedida", ServiceLoads | ServiceCTe, {}},
            {&ProdutoPerigoso::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.CTe", "ProdutoPerigoso", ServiceLoads | ServiceCTe, {}},
            {&Seguro::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.CTe", "Seguro", ServiceLoads | ServiceCTe, {}},
            {&Duplicata::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.CTe", "Duplicata", ServiceLoads | ServiceCTe, {}},
            {&Observacao::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.CTe", "Observacao", ServiceLoads | ServiceCTe, {}},
            {&InformacaoModal::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.CTe", "InformacaoModal", ServiceLoads | ServiceCTe, {}},
            {&ModalRodoviario::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.CTe", "ModalRodoviario", ServiceLoads | ServiceCTe, {{"Motoristas", "Motorista"}, {"Veiculos", "Veiculo"}}},
            {&ModalAereo::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.CTe", "ModalAereo", ServiceLoads | ServiceCTe, {{"Manuseios", "ModalAereoManuseio"}}},
            {&ModalAereoManuseio::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.CTe", "ModalAereoManuseio", ServiceLoads | ServiceCTe, {}},
            {&ModalAquaviario::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.CTe", "ModalAquaviario", ServiceLoads | ServiceCTe, {{"Balsas", "ModalAquaviarioBalsa"}}},
            {&ModalAquaviarioBalsa::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.CTe", "ModalAquaviarioBalsa", ServiceLoads | ServiceCTe, {}},
            {&ModalAquaviarioContainer::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.CTe", "ModalAquaviarioContainer", ServiceLoads | ServiceCTe, {{"Documentos", "ModalAquaviarioContainerDocumento"}}},
            {&ModalAquaviarioContainerDocumento::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.CTe", "ModalAquaviarioContainerDocumento", ServiceLoads | ServiceCTe, {}},
            {&ModalFerroviario::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.CTe", "ModalFerroviario", ServiceLoads | ServiceCTe, {{"Ferrovias", "ModalFerroviarioFerrovia"}}},
            {&ModalFerroviarioFerrovia::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.CTe", "ModalFerroviarioFerrovia", ServiceLoads | ServiceCTe, {}},
            {&ModalDutoviario::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.CTe", "ModalDutoviario", ServiceLoads | ServiceCTe, {}},
            {&ModalMultimodal::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.CTe", "ModalMultimodal", ServiceLoads | ServiceCTe, {{"Containers", "ModalMultimodalContainer"}}},
            {&ModalMultimodalContainer::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.CTe", "ModalMultimodalContainer", ServiceLoads | ServiceCTe, {{"Documentos", "ModalMultimodalContainerDocumento"}}},
            {&ModalMultimodalContainerDocumento::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.CTe", "ModalMultimodalContainerDocumento", ServiceLoads | ServiceCTe, {}},
            {&Observacao2::ClassInfo, "Dominio.ObjetosDeValor.CTe", "Observacao", ServiceLoads | ServiceCTe, {}},
        },
        {
            {&ListOf<net::Owned<cargosystem::CTe>>, "Dominio.ObjetosDeValor.Embarcador.CTe", "ArrayOfCTe", ServiceLoads},
            {&ListOf<net::Owned<cargosystem::DocumentoAnterior>>, "Dominio.ObjetosDeValor.Embarcador.CTe", "ArrayOfDocumentoAnterior", ServiceLoads | ServiceCTe},
            {&ListOf<net::Owned<cargosystem::DocumentoAnteriorPapel>>, "Dominio.ObjetosDeValor.Embarcador.CTe", "ArrayOfDocumentoAnteriorPapel", ServiceLoads | ServiceCTe},
            {&ListOf<net::Owned<cargosystem::ModalAereoManuseio>>, "Dominio.ObjetosDeValor.Embarcador.CTe", "ArrayOfModalAereoManuseio", ServiceLoads | ServiceCTe},
            {&ListOf<net::Owned<cargosystem::ModalAquaviarioBalsa>>, "Dominio.ObjetosDeValor.Embarcador.CTe", "ArrayOfModalAquaviarioBalsa", ServiceLoads | ServiceCTe},
            {&ListOf<net::Owned<cargosystem::ModalAquaviarioContainerDocumento>>, "Dominio.ObjetosDeValor.Embarcador.CTe", "ArrayOfModalAquaviarioContainerDocumento", ServiceLoads | ServiceCTe},
            {&ListOf<net::Owned<cargosystem::ModalAquaviarioContainer>>, "Dominio.ObjetosDeValor.Embarcador.CTe", "ArrayOfModalAquaviarioContainer", ServiceLoads | ServiceCTe},
            {&ListOf<net::Owned<cargosystem::ModalFerroviarioFerrovia>>, "Dominio.ObjetosDeValor.Embarcador.CTe", "ArrayOfModalFerroviarioFerrovia", ServiceLoads | ServiceCTe},
            {&ListOf<net::Owned<cargosystem::ModalMultimodalContainerDocumento>>, "Dominio.ObjetosDeValor.Embarcador.CTe", "ArrayOfModalMultimodalContainerDocumento", ServiceLoads | ServiceCTe},
            {&ListOf<net::Owned<cargosystem::ModalMultimodalContainer>>, "Dominio.ObjetosDeValor.Embarcador.CTe", "ArrayOfModalMultimodalContainer", ServiceLoads | ServiceCTe},
            {&ListOf<net::Owned<cargosystem::NFe>>, "Dominio.ObjetosDeValor.Embarcador.CTe", "ArrayOfNFe", ServiceLoads | ServiceCTe},
            {&ListOf<net::Owned<cargosystem::NotaFiscal2>>, "Dominio.ObjetosDeValor.Embarcador.CTe", "ArrayOfNotaFiscal", ServiceLoads | ServiceCTe},
            {&ListOf<net::Owned<cargosystem::Observacao2>>, "Dominio.ObjetosDeValor.CTe", "ArrayOfObservacao", ServiceLoads | ServiceCTe},
            {&ListOf<net::Owned<cargosystem::Observacao>>, "Dominio.ObjetosDeValor.Embarcador.CTe", "ArrayOfObservacao", ServiceLoads | ServiceCTe},
            {&ListOf<net::Owned<cargosystem::OutroDocumento>>, "Dominio.ObjetosDeValor.Embarcador.CTe", "ArrayOfOutroDocumento", ServiceLoads | ServiceCTe},
            {&ListOf<net::Owned<cargosystem::ProdutoPerigoso>>, "Dominio.ObjetosDeValor.Embarcador.CTe", "ArrayOfProdutoPerigoso", ServiceLoads | ServiceCTe},
            {&ListOf<net::Owned<cargosystem::QuantidadeCarga>>, "Dominio.ObjetosDeValor.Embarcador.CTe", "ArrayOfQuantidadeCarga", ServiceLoads | ServiceCTe},
            {&ListOf<net::Owned<cargosystem::Seguro>>, "Dominio.ObjetosDeValor.Embarcador.CTe", "ArrayOfSeguro", ServiceLoads | ServiceCTe},
        }};
    // Returns a reference to the one shared object, so nothing is copied and the reference holds
    // until static objects are destroyed at program exit. It is const because all callers see the
    // same tables.
    return catalogue;
}

}  // namespace cargosystem
