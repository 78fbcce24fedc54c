-- The ICMS-ST withheld earlier on an inbound item: its base and value.
ALTER TABLE KORVA_MAT.ITEM_ENTRADA ADD (
  BASE_CALCULO_ICMS_ST_RETIDO  NUMBER(15,2),
  VALOR_ICMS_ST_RETIDO         NUMBER(15,2)
);
