-- The account and cost object a purchase request is charged to.
ALTER TABLE KORVA_MAT.SOLICITACAO_COMPRA ADD (
  CODIGO_EMPENHO       NUMBER,
  CODIGO_OBJETO_CUSTO  NUMBER
);
