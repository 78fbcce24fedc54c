#pragma once
// Company 1's inbound workspace on its "Importação XML" tab over the demo
// data, with the real mapping screens and detail behind "Dados XML", as the
// demo road's tests drive it.
#include <string>
#include <vector>

#include "NotaEntradaFixture.h"
#include "foundation/Aberturas.h"
#include "foundation/aberturas/MapeamentoXML.h"
#include "inbound/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "inbound/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "inbound/xmlimport/U_Nota_Entrada_Novo.h"
#include "rtl/DateTime.h"
#include "vcl/ComCtrls.h"

namespace dados_xml_teste {

class AbaImportacaoXML : public testsupport::ErpTest {
protected:
    TF_Nota_Entrada_Novo* f = nullptr;

    void SetUp() override {
        testsupport::ErpTest::SetUp();
        // The demo's documents are issued yesterday: the module's clock is the real one.
        rtl::SetClock(nullptr);
        erp.LoadDemo();
    }
    void TearDown() override {
        FechaAba();
        testsupport::ErpTest::TearDown();
    }
    // The real screens, whatever an earlier case put in their place, and
    // the workspace on its tab; after the case's own settings.
    void AbreAba() {
        Aberturas::Registra<Aberturas::TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(
            [](rtl::TComponent* o) -> IMapeamentoXML* {
                return vcl::CreateForm<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(
                    o, F_Nota_Entrada_DE_PARA_Produtos_V3_Novo);
            });
        Aberturas::Registra<Aberturas::TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo>(
            [](rtl::TComponent* o) -> IMapeamentoXML* {
                return vcl::CreateForm<TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo>(
                    o, F_Nota_Entrada_DE_PARA_Produtos_V2_Novo);
            });
        inbound_test::RegistraDetalhe();
        f = vcl::CreateForm<TF_Nota_Entrada_Novo>(nullptr, F_Nota_Entrada_Novo);
        f->Show();
        f->pgPrincipal->SetActivePage(f->tsImportacaoXML);
        f->pgPrincipalChange(f->pgPrincipal);
    }
    void FechaAba() {
        if (f) f->Free();
        f = nullptr;
    }

    // The rows of a statement, each as its columns followed by "|" ("-" for null).
    std::vector<std::string> Linhas(const std::string& sql) {
        std::vector<std::string> r;
        for (auto& l : erp.Rows(sql)) {
            std::string s;
            for (auto& c : l) s += (c.IsNull() ? std::string("-") : c.AsString()) + "|";
            r.push_back(s);
        }
        return r;
    }
};

}  // namespace dados_xml_teste
