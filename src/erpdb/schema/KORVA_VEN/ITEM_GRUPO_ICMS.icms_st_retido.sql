-- 1 = items of CST 060 of this line carry the ICMS-ST withheld earlier,
-- taken from the inbound invoices of the product.
ALTER TABLE KORVA_VEN.ITEM_GRUPO_ICMS ADD (
  CALCULA_ICMSST_RETIDO_ANT  NUMBER(1)
);
