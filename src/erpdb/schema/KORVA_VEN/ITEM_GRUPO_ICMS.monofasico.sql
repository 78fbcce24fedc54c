-- The monophasic fuel defaults of an ICMS group line: the ad-rem rate
-- retained before, the reason of the ad-rem reduction, the deferral and the
-- destination share.
ALTER TABLE KORVA_VEN.ITEM_GRUPO_ICMS ADD (
  ADREMICMSRET      NUMBER(15,4),
  MOTREDADREM       NUMBER,
  ICMS_DIFERIDO     NUMBER(7,4),
  ALIQUOTA_DESTINO  NUMBER(7,4)
);
