-- A user's e-Doc printing preference, one row per user entity (the
-- employee's ID_ENTIDADE): UTILIZA_IMPRESSAO_EDOC 0 none, 1 the chosen
-- server printer IMPRESSORA.
CREATE TABLE KORVA.USUARIO_PREFERENCIAS (
  ID_USUARIO_PREFERENCIAS  NUMBER NOT NULL PRIMARY KEY,
  UTILIZA_IMPRESSAO_EDOC   NUMBER(1),
  IMPRESSORA               VARCHAR2(200),
  ID_ENTIDADE              NUMBER
);
