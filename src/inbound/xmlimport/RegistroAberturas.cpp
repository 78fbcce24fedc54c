// The screens of the inbound XML import that other screens open.
#include "foundation/Aberturas.h"
#include "foundation/aberturas/ImportacaoMultiCTe.h"
#include "foundation/aberturas/MapeamentoXML.h"
#include "inbound/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "inbound/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "inbound/xmlimport/U_HistoricoManifesto.h"
#include "inbound/xmlimport/U_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3.h"
#include "inbound/xmlimport/U_Nota_Entrada_Novo.h"
#include "inbound/taxrules/U_RegraImpostoEntrada.h"
#include "db/Query.h"
#include "foundation/aberturas/Entrada.h"
#include "rtl/Strings.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

FAT_REGISTRO_ABERTURAS(xmlimport) {
    Aberturas::Registra<Aberturas::TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(
        [](rtl::TComponent* AOwner) -> IMapeamentoXML* {
            return vcl::CreateForm<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(AOwner,
                                                                           F_Nota_Entrada_DE_PARA_Produtos_V3_Novo);
        });
    Aberturas::Registra<Aberturas::TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo>(
        [](rtl::TComponent* AOwner) -> IMapeamentoXML* {
            return vcl::CreateForm<TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo>(AOwner,
                                                                           F_Nota_Entrada_DE_PARA_Produtos_V2_Novo);
        });
    // Created by the load into its global instance, shown modally, released.
    Aberturas::Registra<Aberturas::TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3>(
        [](rtl::TComponent* AOwner, double rVALOR_TOTAL) {
            auto* f = vcl::CreateForm<TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3>(
                AOwner, F_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3);
            f->rVALOR_TOTAL = rVALOR_TOTAL;
            try {
                f->ShowModal();
            } catch (...) {
                f->Free();
                throw;
            }
            f->Free();
        });
    // The cargo-system screen's CT-e import: the mapping screens driven
    // without a user, the hidden workspace and the tax rules' switch.
    Aberturas::Registra<Aberturas::MapeamentoXMLAutomaticoV3>([](rtl::TComponent* AOwner) -> IMapeamentoXMLAutomatico* {
        return vcl::CreateForm<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(AOwner, F_Nota_Entrada_DE_PARA_Produtos_V3_Novo);
    });
    Aberturas::Registra<Aberturas::MapeamentoXMLAutomaticoV2>([](rtl::TComponent* AOwner) -> IMapeamentoXMLAutomatico* {
        return vcl::CreateForm<TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo>(AOwner, F_Nota_Entrada_DE_PARA_Produtos_V2_Novo);
    });
    Aberturas::Registra<Aberturas::TF_Nota_Entrada_Novo>([](rtl::TComponent* AOwner) -> vcl::TForm* {
        auto* f = vcl::CreateForm<TF_Nota_Entrada_Novo>(AOwner, F_Nota_Entrada_Novo);
        try {
            f->FormShow(f);
        } catch (...) {
            f->Free();
            throw;
        }
        return f;
    });
    Aberturas::Registra<Aberturas::ImpostoEntradaAutomaticoAtivo>(
        [] { return U_RegraImpostoEntrada::ImpostoEntradaAutomaticoAtivo(); });
    Aberturas::Registra<Aberturas::InicioImpostoEntradaAutomatico>(
        [] { return U_RegraImpostoEntrada::InicioImpostoEntradaAutomatico(); });
    // The history of one key, shown modally and freed; "&Sincronizar" only
    // from the list tab.
    Aberturas::Registra<Aberturas::TF_HistoricoManifesto>(
        [](rtl::TComponent* AOwner, const THistoricoManifestoPedido& pedido) {
            auto* f = new TF_HistoricoManifesto(AOwner);
            f->AfterConstruction();
            try {
                f->chave = pedido.Chave;
                f->sEspecie = pedido.sEspecie;
                f->empresa = rtl::FloatToStr(pedido.empresa);
                f->B_Grava->SetVisible(pedido.Sincronizar);
                f->Q_Historico->ParamByName("CHAVE").SetAsString(pedido.Chave);
                f->Q_Historico->Open();
                f->ShowModal();
            } catch (...) {
                f->Free();
                throw;
            }
            f->Free();
        });
}
