-- The collection instruction that withdraws a title from the bank.
ALTER TABLE KORVA_VEN.PARAMETROS ADD (
  CODIGO_INSTRUCAO_CANCELAMENTO  NUMBER
);
