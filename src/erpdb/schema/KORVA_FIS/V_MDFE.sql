-- The manifest as its tax text reads it: every column and the check digit
-- of its access key.
CREATE OR REPLACE VIEW KORVA_FIS.V_MDFE AS
  SELECT M.*, SUBSTR(M.CHAVE_ACESSO, 44, 1) CHAVE_ACESSO_DIGITO FROM KORVA_FIS.MDFE M;
