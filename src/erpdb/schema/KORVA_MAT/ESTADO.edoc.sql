-- The state's time-zone offset as the tax layouts write it ("-03:00").
ALTER TABLE KORVA_MAT.ESTADO ADD (
  FUSO_HORARIO  VARCHAR2(6)
);
