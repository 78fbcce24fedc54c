-- 1 shows the billing unit, quantity and price of order items.
ALTER TABLE KORVA_VEN.PARAMETROS ADD (
  HABILITA_CRITERIO_FATURAMENTO  NUMBER(1)
);
