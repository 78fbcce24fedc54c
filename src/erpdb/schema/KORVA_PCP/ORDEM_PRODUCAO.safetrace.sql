-- The slaughter date and plant registration of a production order's raw
-- material.
ALTER TABLE KORVA_PCP.ORDEM_PRODUCAO ADD (
  DATA_ABATE  DATE,
  SIF         VARCHAR2(10)
);
