-- The weight and unit price a returned item is valued by.
ALTER TABLE KORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM ADD (
  PESO            NUMBER(15,4),
  VALOR_UNITARIO  NUMBER(15,6)
);
