-- The second foreign currency the receivables convert titles from.
ALTER TABLE KORVA.CONFIG_KORVA ADD (
  MOEDA_ESTRANGEIRA2  NUMBER
);
