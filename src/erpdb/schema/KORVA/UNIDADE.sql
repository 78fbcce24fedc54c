-- The group's plants: each company's plant and the database link that
-- reaches its own database (empty for a plant on this database).
CREATE TABLE KORVA.UNIDADE (
  CODIGO_EMPRESA  NUMBER NOT NULL,
  DBLINK          VARCHAR2(128)
);
