-- The cut of an order item: what of the cut was recovered into another
-- order, who cut it last and why, and who discarded the pending cut.
ALTER TABLE KORVA_VEN.ITEM_PEDIDO ADD (
  QUANTIDADE_RESGATADA    NUMBER(15,3),
  DATA_CORTE              DATE,
  USUARIO_CORTE           VARCHAR2(30),
  JUSTIFICATIVA_CORTE     VARCHAR2(100),
  DATA_DESCARTE           DATE,
  USUARIO_DESCARTE        VARCHAR2(30)
);
