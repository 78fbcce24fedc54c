-- The companies a database user may work with. A user with rows here works
-- with those companies only; a user without any row (the ERP's
-- administrators, the demo's users) with every company.
CREATE TABLE KORVA.USUARIO_EMPRESA (
  USUARIO         VARCHAR2(30) NOT NULL,
  CODIGO_EMPRESA  NUMBER NOT NULL,
  CONSTRAINT PK_USUARIO_EMPRESA PRIMARY KEY (USUARIO, CODIGO_EMPRESA)
);
