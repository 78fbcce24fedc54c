-- The meat-trader distribution an invoice was made from: each distribution
-- is billed once.
ALTER TABLE KORVA_MAT.NOTA_SAIDA ADD (
  ID_DISTRIBUICAO_DOVOZEDA  NUMBER
);
