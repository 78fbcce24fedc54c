#pragma once
// Stand-ins of the ERP's stored routines. Each source file
// routines/<SCHEMA>/<NAME>.cpp holds one stored package or free-standing
// function and registers it in the body of ERPDB_ROUTINES(SCHEMA, NAME); the
// build generates the list that calls every such body, so a new stand-in is a
// new file and nothing else.
#include <string>
#include <string_view>
#include <vector>

#include "oraemu/Decimal.h"
#include "oraemu/Engine.h"

// Opens the registration function of routines/<SCHEMA>/<NAME>.cpp; use it inside
// namespace erpdb::routines.
#define ERPDB_ROUTINES(SCHEMA, NAME)     \
    void Register_##SCHEMA##_##NAME();   \
    void Register_##SCHEMA##_##NAME()

namespace erpdb::routines {

// Runs the registration of every stand-in file (generated).
void RegisterAll();

// The argument at `index`, or ORA-06553 naming the routine when it is missing
// (Oracle's "wrong number or types of arguments in call").
const rtl::Variant& Arg(const oraemu::RoutineArgs& args, size_t index, std::string_view routine);

// A number read from an argument or a row, 0 for null (NVL(v, 0)).
double NumOuZero(const rtl::Variant& v);

// The database's ROUND(x, casas): on the decimal value, halves away from
// zero.
double Arredonda(const oraemu::Decimal& v, int casas);
// An amount to the cent as the database's ROUND(x, 2) does it, on the
// decimal value and halves away from zero: 1.005 gives 1.01, where the
// double (just below the half) would give 1.00.
double Centavos(const oraemu::Decimal& v);
double Centavos(double v);
// The same with an exact half cent going to the even cent (0.125 gives
// 0.12): the shares of a cost distribution.
double CentavosPar(const oraemu::Decimal& v);

// What the rounded shares `partes` leave of `total` goes to the share of
// the largest by `pesos` (the first of equals), so that the shares add up
// to the total they split.
void SobraNoMaior(std::vector<oraemu::Decimal>& partes, const std::vector<oraemu::Decimal>& pesos,
                  const oraemu::Decimal& total);
// `total` shared by `pesos` to the cent, each share within a cent of its
// exact part and none of them past zero: each cut to the cent, the cents
// that leaves handed one by one by the largest remainder (of equal ones to
// the largest by `pesos`, the first of equals), so that the shares add up
// to the total; without weights the first takes it all.
std::vector<oraemu::Decimal> RateiaNoCentavo(const oraemu::Decimal& total, const std::vector<oraemu::Decimal>& pesos);
// The same at `casas` decimals (a quantity of a NUMBER(15,3) column at 3).
std::vector<oraemu::Decimal> RateiaNasCasas(const oraemu::Decimal& total, const std::vector<oraemu::Decimal>& pesos,
                                            int casas);

// The day of the last of title T's settlement rows R that count on day :D
// and are dated past `vencimento` (T.DATA_VENCIMENTO unless given: the last
// day the title is paid without charges), null without one, as a scalar
// subquery: `baixas` is the rows' table or subquery, `chave` the title's
// key column in both and `data` the row's date (an expression on R). Such
// a settlement was charged the fine and the interest up to its day, so the
// fine is not owed again and the interest on what it left open runs from
// that day.
std::string UltimaBaixaAposVencimento(const std::string& baixas, const std::string& chave, const std::string& data,
                                      const std::string& vencimento = "T.DATA_VENCIMENTO");

// The last day title T (a receivable or a payable) is paid without charges:
// its due date, or when that is no business day the next one, as the banks
// take a slip due on a weekend or holiday. Past that day the charges run
// from the due date itself.
extern const char* const kVencimentoUtil;

// The last `n` characters of `s`, zeros put before a shorter one (the
// fixed-width fields of an access key).
std::string Zeros(const std::string& s, size_t n);
// A number as the digits of its nearest integer; "" for null.
std::string Inteiro(const rtl::Variant& v);

// A vehicle's plate (an SQL expression) as the tax documents take it: upper
// case, without the hyphen, blanks and dots it may be typed with.
#define ERPDB_PLACA_SEM_MASCARA(coluna) "UPPER(REPLACE(REPLACE(REPLACE(" coluna ", '-', ''), ' ', ''), '.', ''))"

// Registers the function `nome`(nota): the first column of the first row
// of `sql` with :NOTA bound to its argument, Null without rows (the
// stand-ins that read one figure of a note).
void RegistraValorDaNota(const std::string& nome, const std::string& sql);

// The company's next NF-e number (KORVA_MAT.GERAR_NUMERO_NFE(empresa, 'NS'))
// when species `especie` and series `serie` are its NF-e series, the
// ESPECIE and SERIE of its sales parameters that the generator numbers;
// null for a note of any other series.
rtl::Variant NumeroNaSerieNFe(oraemu::Engine& engine, const rtl::Variant& empresa, const rtl::Variant& especie,
                              const rtl::Variant& serie);

// The condition that a price release L (KORVA_VEN.LIBERACAO_PRECO) is in
// force on the day of :DATA: from its DATA_VENCIMENTO to its
// DATA_VENCIMENTO_FINAL, on its one day without a last day.
extern const char* const kLiberacaoEmVigor;

// The session variable that holds the replication mode of the link MASTER's
// side (1 on, 0 off); KORVA.PKG_RPL.*@MASTER set it.
extern const char* const kReplicacaoMaster;

}  // namespace erpdb::routines
