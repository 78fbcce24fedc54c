-- The accounting account a commitment books to with a cost object.
ALTER TABLE KORVA_GER.EMPENHO_CONTA ADD (
  CODIGO_CONTA_CONTABIL  NUMBER
);
