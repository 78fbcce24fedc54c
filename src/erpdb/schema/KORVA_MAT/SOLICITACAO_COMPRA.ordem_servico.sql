-- The industrial service order a purchase request was raised for.
ALTER TABLE KORVA_MAT.SOLICITACAO_COMPRA ADD (
  SEQUENCIAL_ORDEM_SERVICO  NUMBER
);
