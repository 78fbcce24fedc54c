-- The collection instructions a return of goods gave to the order's titles.
CREATE TABLE KORVA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO (
  ID_DEVOLUCAO_PEDIDO           NUMBER NOT NULL,
  SEQUENCIAL_INSTRUCAO_RECEBER  NUMBER NOT NULL
);
