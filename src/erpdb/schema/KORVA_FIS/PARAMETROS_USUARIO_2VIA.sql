-- The database users allowed to print a second copy of a freight letter.
CREATE TABLE KORVA_FIS.PARAMETROS_USUARIO_2VIA (
  USUARIO  VARCHAR2(30) NOT NULL PRIMARY KEY
);
