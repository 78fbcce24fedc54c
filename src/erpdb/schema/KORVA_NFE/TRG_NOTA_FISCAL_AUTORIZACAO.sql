-- An authorised NF-e issues its outbound invoice: the invoice generated
-- ("G") becomes issued ("I"), which the billing workspace counts to show
-- the loading list as authorised.
CREATE OR REPLACE TRIGGER KORVA_NFE.TRG_NOTA_FISCAL_AUTORIZACAO
AFTER UPDATE ON KORVA_NFE.NOTA_FISCAL FOR EACH ROW
BEGIN
  IF :NEW.SITUACAO = 'A' AND NVL(:OLD.SITUACAO, ' ') <> 'A' THEN
    UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'I'
     WHERE ID_NOTA_FISCAL = :NEW.ID_NOTA_FISCAL AND SITUACAO = 'G';
  END IF;
END;
/
