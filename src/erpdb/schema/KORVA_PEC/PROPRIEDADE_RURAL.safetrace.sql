-- A farm's federal land registration and environmental registry number.
ALTER TABLE KORVA_PEC.PROPRIEDADE_RURAL ADD (
  NIRF        VARCHAR2(20),
  NUMERO_CAR  VARCHAR2(60)
);
