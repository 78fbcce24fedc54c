-- How the load travels (own vehicle "PR" or hired) and the odometer at
-- departure and return.
ALTER TABLE KORVA_VEN.ROMANEIO ADD (
  TIPO_TRANSPORTE  VARCHAR2(2),
  KM_INICIAL       NUMBER(15,2),
  KM_FINAL         NUMBER(15,2)
);
