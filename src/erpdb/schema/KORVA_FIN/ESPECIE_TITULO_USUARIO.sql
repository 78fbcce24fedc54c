-- The title species each database user may work with.
CREATE TABLE KORVA_FIN.ESPECIE_TITULO_USUARIO (
  ID_ESPECIE_TITULO  NUMBER NOT NULL,
  USUARIO            VARCHAR2(30) NOT NULL
);
