-- The value of the cargo an invoice's freight bill carries, reported with
-- the invoice to the trip-monitoring provider.
ALTER TABLE KORVA_NFE.NOTA_FISCAL ADD (
  VALOR_TOTAL_CARGA  NUMBER(15,2)
);
