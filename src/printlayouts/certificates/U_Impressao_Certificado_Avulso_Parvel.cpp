// The Parvel sanitary certificate: its own form of 44 lines of 94 columns at
// 10 characters per inch, written in the printer's default font; three
// slices of 86 and a totals block of its own, with no sums.
#include "printlayouts/certificates/Layouts.h"
#include "rdprint/RDprint.h"

namespace U_Impressao_Certificado_Avulso_Parvel {

namespace {

using namespace LayoutCompacto;
using BlocoTotais::C;
using BlocoTotais::P;
using BlocoTotais::T;

// Builds a totals entry in F::Padrao, with C::Sempre and no fixed text unless given, so a plain
// entry names only its line, column and text.
constexpr P Imp(int linha, int coluna, T texto, C quando = C::Sempre, const char* fixo = nullptr) {
    return {linha, coluna, texto, quando, F::Padrao, false, fixo};
}

const P kTotais[] = {
    Imp(24, 12, T::Notas),
    Imp(24, 45, T::Serie),
    Imp(24, 75, T::Graus),
    Imp(26, 18, T::Remetente),
    Imp(26, 56, T::ConsignatarioLinha),
    Imp(27, 17, T::FixoSif, C::Sempre, "PARVEL - SIF "),
    Imp(28, 23, T::Fixo, C::Sempre, "PARVEL"),
    Imp(28, 56, T::Remetente),
    Imp(29, 18, T::Placa),
    Imp(29, 53, T::Destino),
    Imp(30, 24, T::HoraLacre, C::Lacre),
    Imp(31, 13, T::NumeroLacre),
    Imp(32, 55, T::ViasDigitadas),
    {34, 47, T::PontoEmbarque21},
    Imp(34, 66, T::Dia),
    Imp(34, 71, T::Mes),
    Imp(34, 89, T::Ano),
};

// Binds this form's places to the shared runner; kRotina's page row takes it as its totals step.
void Totais(TF& f, TEstadoLayout& e) { BlocoTotais::Executa(f, e, BlocoTotais::DoLayout(kTotais)); }

// The dialog's fallback certificate geometry sets 44 lines and no width, so this form brings its
// own width and pitch.
void Pagina(TF& f) {
    f.RDprint1->TamanhoQteLinhas = 44;
    f.RDprint1->TamanhoQteColunas = 94;
    f.RDprint1->FonteTamanhoPadrao = rdprint::S10cpp;
}

// A slice of 86 characters from column 4 ends at column 89, inside the 94 of Pagina. Designated
// initializers must stay in TRotina's member order.
const TRotina kRotina{
    .Paginas = {{12, 10, 0, 4, 55, 66, 78, Totais}},
    .CorteDescricao = 50,
    .LarguraPeso = 10,
    .LarguraQuantidade = 7,
    .FonteValores = F::Padrao,
    .GravaTotais = false,
    .MarcadorItens = 4,
    .MarcadorAposItens = 4,
    .MarcadorFatia1 = 4,
    .MarcadorFatias = 4,
    .LinhaMarcador = 1,
    .FonteMarcador = F::Padrao,
    .Separador = 90,
    .ColunaSeparador = 3,
    .FonteSeparador = F::Padrao,
    .Fatia = 86,
    .Limites = {1, 86, 173},
    .ColunaObservacao = 4,
    .FonteObservacao = F::Padrao,
    .Prepara = Pagina,
};

}  // namespace

// Both f and *f must be non-null: the dialog passes the address of its global form pointer.
void ImpressaoCertificadoAvulsoParvel(TF_Certificado** f) { Imprime(**f, kRotina); }

}  // namespace U_Impressao_Certificado_Avulso_Parvel
