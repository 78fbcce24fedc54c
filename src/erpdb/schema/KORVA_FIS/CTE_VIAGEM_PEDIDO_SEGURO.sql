-- The insurance of a trip's order (a CT-e's row of an outbound invoice) and
-- its endorsement number.
CREATE TABLE KORVA_FIS.CTE_VIAGEM_PEDIDO_SEGURO (
  ID_CTE_VIAGEM_PEDIDO_SEGURO  NUMBER NOT NULL PRIMARY KEY,
  ID_CTE                       NUMBER NOT NULL,
  SEQUENCIAL_NOTA_SAIDA        NUMBER NOT NULL,
  ID_SEGURADORA                NUMBER,
  NUMERO_AVERBACAO             VARCHAR2(60)
);
