#pragma once
// What the payables tests stand on: the ERP's master data of two companies,
// their currencies, species and suppliers, the browse created hidden as the
// other screens use it, and titles written through the browse's own query.
#include <functional>
#include <string>

#include "db/Query.h"
#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "rtl/DateTime.h"
#include "support/ErpFixture.h"
#include "vcl/ScriptedUi.h"

namespace payables_test {

// 2026-03-02 (the fixed clock's Monday) plus `dias`.
inline rtl::TDateTime Dia(int dias) { return rtl::IncDay(rtl::DateOf(testsupport::FixedNow()), dias); }

// Anything a test sets on a new title before it is posted.
using Ajuste = std::function<void(db::TQuery&)>;
// A new title of that origin.
inline Ajuste DeOrigem(const char* origem) {
    return [origem](db::TQuery& q) { q.FieldByName("ORIGEM").SetAsString(origem); };
}

class TituloPagar : public testsupport::ErpTest {
protected:
    void SetUp() override;
    void TearDown() override;

    vcl::ScriptedUi& ui() { return erp.Ui(); }
    TF_Titulo_Pagar& Browse();
    db::TQuery& Q() { return *Browse().Q_TituloPagar; }
    // A title of supplier 70 and species DUP, emitted today, inserted,
    // posted and applied through the browse's query as the inbound invoice
    // detail writes one; its key.
    double Cria(const std::string& numero = "T-1", int vencimento = 10, double valor = 100, const Ajuste& ajusta = {});
    // A bank payment of the title through its own movement (reconciled when
    // asked), in a currency at a rate, as the treasury records it.
    void Paga(int id, double titulo, double valor, bool conciliado = false, int moeda = 1,
              const rtl::Variant& cotacao = rtl::Variant());
    // The keys the list holds, in its order.
    std::vector<double> Chaves();
    // The list opened with the status boxes and search of the browse.
    void Pesquisa(bool abertos, bool liquidados, bool vencidos, int campo = 0, const std::string& operador = "",
                  const std::string& texto = "");
    rtl::Variant Titulo(double chave, const char* coluna);
    // The title's edit screen opened from the browse as the user opens it:
    // "&Novo" for key 0, else "&Altera" on the title; `naTela` acts on it,
    // and a screen it leaves open is closed discarding the changes.
    void Detalhe(double chave, const std::function<void(TF_Titulo_Pagar_Detalhe&)>& naTela);
    // The last message box's text ("" when none).
    std::string Ultima();
    // João da Silva (supplier 74), payee of supplier 70's account
    // 237/1234-5/98765-4.
    void FavorecidoDaConta();

private:
    TF_Titulo_Pagar* browse_ = nullptr;
};

}  // namespace payables_test
