-- The rancher, rural property, emission and total of a cattle purchase
-- order, listed when an inbound invoice pays it.
ALTER TABLE KORVA_PEC.ORDEM_COMPRA_GADO ADD (
  ID_PECUARISTA         NUMBER,
  ID_PROPRIEDADE_RURAL  NUMBER,
  DATA_EMISSAO          DATE,
  VALOR_TOTAL           NUMBER(15,2)
);
